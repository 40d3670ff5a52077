#include "ui/main/MainWindow.h"

#include "core/a11y/WindowAccessibleTree.h"
#include "core/macro/MacroStore.h"
#include "core/skin/SkinCheck.h"
#include "core/skin/SkinFiles.h"
#include "core/text/UserTexts.h"
#include "core/text/Utf16.h"
#include "platform/skin/PixelRectQt.h"
#include "platform/skin/PlanPainter.h"
#include "platform/text/QtText.h"
#include "ui/common/AppIdentity.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/main/QtFileChooser.h"
#include "ui/main/WindowProgramUi.h"

#include <QAccessible>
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
    , m_fileChooser(std::make_unique<QtFileChooser>(*this, m_services.language))
    , m_ledPreview(m_services.model, [this] { requestRepaint(); })
{
    AccessibleSkinnedWindow::install();
    m_presenter.setFileChooser(m_fileChooser.get());
    setWindowTitle(mainWindowTitle(m_services.language));
    // The window takes the application's icon, set by the program once the
    // first frame is on the screen (useApplicationIcon).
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
    m_pictures.preload({qText(skin_files::kMainPage.normal), qText(skin_files::kMainPage.down),
        qText(skin_files::kDpiSliderKnob)});
    // The first use of the label font reads the system's font list and
    // opens the font file; done here, off the UI thread, the first paint
    // finds both ready. The font (and its substitution) is made on this
    // thread first, so the worker only reads it.
    m_fontLoading = std::async(std::launch::async,
        [font = labelFont(m_services.language),
            line = qText(text::in(m_services.language, text::kDriverRunning))] {
            QFontMetrics(font).horizontalAdvance(line);
        });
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

bool MainWindow::busy() const
{
    const bool recording = m_macroPage != nullptr && m_macroPage->commands().paintState().recording;
    return recording || QApplication::activePopupWidget() != nullptr
        || QApplication::activeModalWidget() != nullptr;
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
    state.language = m_services.language;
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
    state.focus = m_presenter.focus();
    return state;
}

AccessibleTree MainWindow::accessibleTree() const
{
    return windowAccessibleTree(m_services.layouts, m_services.model, viewState());
}

bool MainWindow::focusRegion(const RegionRef& region)
{
    if (!m_presenter.setFocus(region))
        return false;
    followFocus();
    announceChanges();
    return true;
}

void MainWindow::activateLater(const RegionRef& region)
{
    QMetaObject::invokeMethod(
        this,
        [this, region] {
            m_presenter.activate(region);
            announceChanges();
        },
        Qt::QueuedConnection);
}

QWidget* MainWindow::controlWidget(int32_t index) const
{
    if (!m_macroPage || m_presenter.page() != Page::Advanced || index < 0
        || static_cast<size_t>(index) >= kMacroPageControlCount)
        return nullptr;
    return m_macroPage->control(static_cast<MacroPageControl>(index));
}

bool MainWindow::navigationKey(const QKeyEvent& key)
{
    // Keys typed into a macro page control stay there, except the ones that
    // leave it.
    QWidget* focused = QApplication::focusWidget();
    const bool inControl = focused != nullptr && focused != this && isAncestorOf(focused);
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    std::optional<FocusKey> move;
    switch (key.key()) {
    case Qt::Key_Tab:
        if (modifiers == Qt::NoModifier)
            move = FocusKey::Tab;
        else if (modifiers == Qt::ShiftModifier)
            move = FocusKey::BackTab;
        break;
    case Qt::Key_Backtab:
        if ((modifiers & ~Qt::ShiftModifier) == Qt::NoModifier)
            move = FocusKey::BackTab;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (modifiers == Qt::NoModifier && !inControl)
            move = FocusKey::Next;
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (modifiers == Qt::NoModifier && !inControl)
            move = FocusKey::Previous;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers == Qt::NoModifier && !inControl && !key.isAutoRepeat())
            move = FocusKey::Activate;
        break;
    default:
        break;
    }
    if (!move)
        return false;
    // The page moves the toolkit's focus itself (a new macro selects the
    // list) and the pointer puts it into a control: the keyboard goes on
    // from there.
    const auto followWidget = [this] {
        QWidget* now = QApplication::focusWidget();
        const int32_t control = now != nullptr ? controlIndexOf(now) : -1;
        if (control >= 0)
            m_presenter.setFocus({RegionLayout::Control, control});
    };
    followWidget();
    const bool used = m_presenter.keyPressed(*move);
    if (*move == FocusKey::Activate)
        followWidget();
    else
        followFocus();
    announceChanges();
    return used;
}

void MainWindow::followFocus()
{
    const auto& focus = m_presenter.focus();
    QWidget* control
        = focus && focus->layout == RegionLayout::Control ? controlWidget(focus->index) : nullptr;
    if (control != nullptr)
        control->setFocus(Qt::TabFocusReason);
    else if (QWidget* focused = QApplication::focusWidget();
             focused != nullptr && focused != this && isAncestorOf(focused))
        setFocus(Qt::OtherFocusReason);
}

int32_t MainWindow::controlIndexOf(const QWidget* widget) const
{
    for (size_t k = 0; k < kMacroPageControlCount; ++k) {
        const QWidget* control = controlWidget(static_cast<int32_t>(k));
        if (control != nullptr && (control == widget || control->isAncestorOf(widget)))
            return static_cast<int32_t>(k);
    }
    return -1;
}

void MainWindow::announceChanges()
{
    if (!QAccessible::isActive()) {
        m_announced.clear();
        return;
    }
    AccessibleTree now = accessibleTree();
    // The macro page's controls are announced by their own widgets, under
    // the names the page shows for them.
    for (const AccessibleNode& node : now)
        if (QWidget* control
            = node.ref.layout == RegionLayout::Control ? controlWidget(node.ref.index) : nullptr;
            control != nullptr && control->accessibleName().toStdString() != node.name)
            control->setAccessibleName(QString::fromStdString(node.name));
    auto* window = static_cast<AccessibleSkinnedWindow*>(QAccessible::queryAccessibleInterface(this));
    const auto sameRegions = [](const AccessibleTree& a, const AccessibleTree& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
            [](const AccessibleNode& x, const AccessibleNode& y) { return x.ref == y.ref; });
    };
    if (window != nullptr && !m_announced.empty()) {
        if (!sameRegions(m_announced, now)) {
            // Another page: its children are new.
            QAccessibleEvent reorder(window, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&reorder);
        }
        for (const AccessibleNode& node : now) {
            if (node.ref.layout == RegionLayout::Control)
                continue;
            const AccessibleNode* before = findNode(m_announced, node.ref);
            QAccessibleInterface* region = window->regionInterface(node.ref);
            if (before == nullptr || before->name != node.name) {
                QAccessibleEvent named(region, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&named);
            }
            const QAccessible::State was
                = before != nullptr ? accessibleState(*before) : QAccessible::State();
            const QAccessible::State is = accessibleState(node);
            QAccessible::State changed;
            changed.checked = was.checked != is.checked;
            changed.pressed = was.pressed != is.pressed;
            changed.disabled = was.disabled != is.disabled;
            changed.focused = was.focused != is.focused;
            if (before != nullptr
                && (changed.checked || changed.pressed || changed.disabled || changed.focused)) {
                QAccessibleStateChangeEvent event(region, changed);
                QAccessible::updateAccessibility(&event);
            }
            if (node.states.focused && (before == nullptr || !before->states.focused) && isActiveWindow()) {
                QAccessibleEvent focus(region, QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
            }
        }
    }
    m_announced = std::move(now);
}

const QImage& MainWindow::composeFrame()
{
    m_lastPlan = composePaint(m_services.layouts, m_services.model, viewState());
    paintPlan(m_lastPlan, m_pictures, m_canvas, m_paintSize);
    return m_canvas;
}

void MainWindow::composeAhead()
{
    composeFrame();
    m_composedAhead = true;
}

void MainWindow::showEvent(QShowEvent* event)
{
    const QRect frame = frameGeometry();
    const PixelPoint inside = keepInside(toPixelRect(frame), availableAreaAt(frame.center()));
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
    const bool ahead = m_composedAhead && m_canvas.size() == m_paintSize;
    m_composedAhead = false;
    if (const QRegion recompose = ahead ? stale : event->region() + stale; !recompose.isEmpty())
        paintPlan(plan, m_pictures, m_canvas, m_paintSize, recompose);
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
        // The hover picture is not in the first frame: it decodes now, so
        // it did not take processor time from that frame.
        m_pictures.preload({qText(skin_files::kMainPage.over)});
        emit firstPainted();
    }
    announceChanges();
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
    // An open function menu takes the keys that reach this window (under
    // Wayland all of them: the menu cannot get the keyboard), so the arrows
    // move its rows rather than this window's focus.
    if (m_functionMenu && m_functionMenu->menuOpen()) {
        if (event->type() == QEvent::KeyPress)
            m_functionMenu->menuKeyPressed(key->key());
        return true;
    }
    // While a macro records, every key is the recording's; otherwise the
    // keyboard's navigation comes before the page's own key handling.
    if (m_macroPage && m_macroPage->commands().paintState().recording)
        return m_macroPage->filterKey(*key);
    if (event->type() == QEvent::KeyPress && navigationKey(*key))
        return true;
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
    const QRect rect = toQRect(region);
    return rect.translated(mapToGlobal(QPoint(0, 0)));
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

bool MainWindow::confirm(const text::UserText& question)
{
    return askFixedQuestion(this, text::in(m_services.language, question), m_services.language);
}

} // namespace z3
