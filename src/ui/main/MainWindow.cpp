#include "ui/main/MainWindow.h"

#include "core/macro/MacroStore.h"
#include "core/skin/SkinCheck.h"
#include "core/skin/SkinFiles.h"
#include "core/text/UserTexts.h"
#include "core/text/Utf16.h"
#include "platform/skin/PlanPainter.h"
#include "platform/text/QtText.h"
#include "ui/common/AppIdentity.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/main/QtFileChooser.h"
#include "ui/main/WindowProgramUi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace z3 {
MainWindow::MainWindow(Services services)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_services(std::move(services))
    , m_workers(m_services.promptBlink, m_ledPreview)
    , m_presenter(m_services.layouts, m_services.model, *this, m_services.commands, m_workers,
          m_services.dataDirectory)
    , m_pictures(m_services.skinsDirectory)
    , m_fileChooser(std::make_unique<QtFileChooser>(*this))
    , m_ledPreview(m_services.model, [this] { requestRepaint(); })
{
    m_presenter.setFileChooser(m_fileChooser.get());
    setWindowTitle(kMainWindowTitle);
    setWindowIcon(applicationIcon());
    // Every paint covers the whole window from the composed picture: no
    // background is erased first, so nothing flickers.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFixedSize(m_paintSize);
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    // Plug-ins may own child widgets and popups of this window: they go
    // while the window is still whole.
    m_presenter.setMacroPage(nullptr);
    m_macroPage.reset();
    m_functionMenu.reset();
    m_tray.reset();
}

void MainWindow::preloadSkin()
{
    m_shapeLoading = std::async(std::launch::async, &WindowShape::load,
        m_pictures.directory() + QLatin1Char('/') + qText(skin_files::kMainMask),
        m_services.layouts.controls);
    m_pictures.preload({qText(skin_files::kMainPage.normal), qText(skin_files::kMainPage.over),
        qText(skin_files::kMainPage.down), qText(skin_files::kDpiSliderKnob)});
    // The first use of the label font reads the system's font list and
    // opens the font file; done here, off the UI thread, the first paint
    // finds both ready. The font (and its substitution) is made on this
    // thread first, so the worker only reads it.
    m_fontLoading = std::async(std::launch::async,
        [font = labelFont()] { QFontMetrics(font).horizontalAdvance(qText(text::kDriverRunning)); });
}

bool MainWindow::applyShape()
{
    const QString maskPath = m_pictures.directory() + QLatin1Char('/') + qText(skin_files::kMainMask);
    m_shape = m_shapeLoading.valid() ? m_shapeLoading.get()
                                     : WindowShape::load(maskPath, m_services.layouts.controls);
    const QImage& normal = m_pictures.picture(qText(skin_files::kMainPage.normal));
    const MainPictures pictures{normal.width(), normal.height(), m_shape.isShaped(), m_shape.maskSize.width(),
        m_shape.maskSize.height(), !m_shape.outline.isEmpty()};
    if (!picturesServe(pictures))
        return false;
    if (m_shape.isShaped()) {
        m_paintSize = m_shape.maskSize;
        setFixedSize(m_paintSize);
        setMask(m_shape.outline);
        return true;
    }
    // No decodable mask: a rectangle the size of the main picture.
    m_paintSize = normal.size();
    setFixedSize(m_paintSize);
    clearMask();
    return true;
}

void MainWindow::setFunctionMenu(std::unique_ptr<FunctionMenuPort> port)
{
    m_functionMenu = std::move(port);
}

void MainWindow::setTray(std::unique_ptr<TrayPort> port)
{
    m_tray = std::move(port);
}

void MainWindow::setMacroPage(std::unique_ptr<MacroPagePort> port)
{
    m_presenter.setMacroPage(port ? &port->commands() : nullptr);
    m_macroPage = std::move(port);
}

void MainWindow::setFileChooser(std::unique_ptr<FileChooser> chooser)
{
    m_presenter.setFileChooser(chooser.get());
    m_fileChooser = std::move(chooser);
}

void MainWindow::restore()
{
    // A window unmapped behind Qt's back (iconified by the window manager,
    // hidden by another tool) still counts as visible to Qt: map it anew.
    if (windowHandle() != nullptr && !windowHandle()->isExposed())
        hide();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void MainWindow::removeTrayIcon()
{
    if (m_tray)
        m_tray->removeTrayIcon();
}

void MainWindow::destroyWindow()
{
    closeMenus();
    if (m_macroPage)
        m_macroPage->abandonRecording();
    removeTrayIcon();
    hide();
    // The window's end is the program's end (it is never just hidden here).
    QApplication::quit();
}

void MainWindow::requestRepaint()
{
    QMetaObject::invokeMethod(this, &MainWindow::repaintChanged, Qt::QueuedConnection);
}

void MainWindow::repaintChanged()
{
    const PaintPlan plan = composePaint(m_services.layouts, m_services.model, viewState());
    const QRegion area = changedArea(m_lastPlan, plan, rect());
    if (!area.isEmpty())
        update(area);
}

WindowViewState MainWindow::viewState() const
{
    WindowViewState state;
    state.page = m_presenter.page();
    state.hover = m_presenter.hover();
    state.pressed = m_presenter.pressedFlag();
    if (m_macroPage) {
        state.macro = m_macroPage->commands().paintState();
    } else {
        const MacroRecord current = m_services.macros.record(m_services.macros.current());
        state.macro.currentMacroRepeats = current.repeatFlag == 1;
    }
    m_services.macros.read([&](const MacroStoreData& data) {
        for (size_t i = 0; i < state.macroNames.size(); ++i)
            state.macroNames[i] = utf8FromUtf16(data.records[i].nameView());
        state.macroCount = data.count;
    });
    state.ledPreviewColour = m_ledPreview.colour();
    state.ledPreviewDark = m_ledPreview.dark();
    return state;
}

const QImage& MainWindow::composeFrame()
{
    m_lastPlan = composePaint(m_services.layouts, m_services.model, viewState());
    paintPlan(m_lastPlan, m_pictures, m_canvas, m_paintSize);
    return m_canvas;
}

void MainWindow::showEvent(QShowEvent* event)
{
    const QRect frame = frameGeometry();
    const PixelPoint inside
        = keepInside({frame.x(), frame.y(), frame.width(), frame.height()}, availableAreaAt(frame.center()));
    if (inside.x != frame.x() || inside.y != frame.y())
        move(pos() + QPoint(inside.x - frame.x(), inside.y - frame.y()));
    QWidget::showEvent(event);
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    // Only what is to be shown or has changed since the last paint is
    // composed; the canvas keeps the rest, so it always matches the plan.
    PaintPlan plan = composePaint(m_services.layouts, m_services.model, viewState());
    const QRegion stale = changedArea(m_lastPlan, plan, rect());
    paintPlan(plan, m_pictures, m_canvas, m_paintSize, event->region() + stale);
    m_lastPlan = std::move(plan);
    if (const QRegion unseen = stale - event->region(); !unseen.isEmpty())
        update(unseen);
    const QImage& frame = m_canvas;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), frame, area);
    if (!m_painted) {
        m_painted = true;
        emit firstPainted();
    }
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_systemMovePending) {
        // The button is still held: the compositor's move follows it.
        m_systemMovePending = false;
        if ((event->buttons() & Qt::LeftButton) && !windowHandle()->startSystemMove())
            m_dragging = true;
    }
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        return;
    }
    const QPoint at = event->position().toPoint();
    m_presenter.pointerMoved(at.x(), at.y());
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_dragOffset = event->globalPosition().toPoint() - pos();
    const QPoint at = event->position().toPoint();
    m_presenter.pressed(at.x(), at.y());
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        if (m_macroPage && m_presenter.page() == Page::Advanced)
            m_macroPage->rightButtonReleased(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_systemMovePending = false;
    if (m_dragging) {
        m_dragging = false;
        return;
    }
    const QPoint at = event->position().toPoint();
    m_presenter.released(at.x(), at.y());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_closeHandler)
        return QWidget::closeEvent(event);
    event->ignore();
    m_closeHandler();
}

bool MainWindow::event(QEvent* event)
{
    // Every modal dialog of the program blocks this window while it runs.
    if (event->type() == QEvent::WindowUnblocked)
        m_presenter.modalDialogEnded();
    return QWidget::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // A captionless window has no system menu of the desktop's: Alt+Space
    // opens the program's own.
    // (Both its press and release are the menu's, not keystrokes.)
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::AltModifier) {
        if (m_tray && event->type() == QEvent::KeyPress)
            m_tray->showSystemMenu(mapToGlobal(QPoint(0, 0)));
        return true;
    }
    return m_macroPage && m_macroPage->filterKey(*key);
}

void MainWindow::repaintNow()
{
    // On the macro page only the area outside its edits and lists, so the
    // controls are not painted over.
    if (m_presenter.page() == Page::Advanced && m_shape.isShaped())
        repaint(m_shape.repaintArea);
    else
        repaint();
}

void MainWindow::startDrag()
{
    // The window manager moves the window where there is one; otherwise the
    // pointer moves below move it until the release.
    if (windowHandle() != nullptr && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // A Wayland compositor starts its move even when the button was
        // released before the request reached it (a quick click), and then
        // moves the window with the pointer until the next click: ask only
        // once the pointer moves with the button still held.
        m_systemMovePending = true;
        return;
    }
    if (windowHandle() != nullptr && windowHandle()->startSystemMove())
        return;
    m_dragging = true;
}

void MainWindow::minimise()
{
    showMinimized();
}

void MainWindow::hideToTray()
{
    closeMenus();
    if (m_tray)
        m_tray->hideToTray();
    else
        hide(); // a second start of the program brings it back
}

void MainWindow::closeMenus()
{
    if (m_functionMenu)
        m_functionMenu->closeMenus();
}

QRect MainWindow::onScreen(const PixelRect& region) const
{
    return {mapToGlobal(QPoint(region.x, region.y)), QSize(region.width, region.height)};
}

bool MainWindow::confirmLeftButtonWarning(const PixelRect& anchor)
{
    return !m_functionMenu || m_functionMenu->confirmLeftButtonWarning(onScreen(anchor));
}

void MainWindow::openFunctionMenu(int button, const PixelRect& anchor)
{
    if (m_functionMenu)
        m_functionMenu->openFunctionMenu(button, onScreen(anchor));
}

bool MainWindow::confirm(std::string_view question)
{
    return askFixedQuestion(this, question);
}

} // namespace z3
