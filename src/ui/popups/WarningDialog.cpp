/*
 * Builds the skinned warning dialog from the skin files and leaves hover, focus and the answer to
 * a WarningPresenter that works on the shared hover state. The widget only turns Qt mouse and key
 * events into presenter calls, repaints when the presenter reports a change, and closes with
 * done() once it yields an answer. ask() runs the dialog to its answer, through exec() off Wayland
 * and through a local event loop on Wayland.
 */
#include "WarningDialog.h"

#include "core/a11y/PopupAccessibleTree.h"
#include "core/skin/SkinFiles.h"
#include "platform/skin/MaskRegion.h"
#include "platform/skin/PlanPainter.h"
#include "platform/skin/PopupPainting.h"
#include "platform/skin/SkinPicture.h"
#include "ui/popups/PopupWindowFlags.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>

namespace z3 {
WarningDialog::WarningDialog(QWidget* owner, const WarningLayout& layout, std::shared_ptr<WarningHover> hover,
    const QString& skinsDirectory)
    : QDialog(owner, warningWindowFlags())
    , m_layout(layout)
    , m_hover(std::move(hover))
    , m_presenter(m_layout, *m_hover)
    , m_normalPicture(skinFilePath(skinsDirectory, skin_files::kWarningNormal))
    , m_overPicture(skinFilePath(skinsDirectory, skin_files::kWarningOver))
{
    setWindowTitle(QStringLiteral("WarningDlg"));
    setModal(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // When the mask decodes, it alone sets the window's size, even if the normal picture has
    // another size.
    if (const auto outline = loadWindowRegion(skinFilePath(skinsDirectory, skin_files::kWarningMask))) {
        m_size = QSize(outline->width(), outline->height());
        // An all-light mask would leave nothing to see or click (and an
        // empty mask means "no mask" to Qt): keep the rectangle then.
        if (!outline->isEmpty())
            setMask(toQRegion(*outline));
    } else {
        // Without its mask the dialog still asks, as a rectangle the size of
        // its picture.
        m_size = SkinPicture::size(m_normalPicture);
    }
    // When neither the mask nor the picture decodes, the size stays empty, no fixed size is set
    // and canRun reports false.
    if (!m_size.isEmpty())
        setFixedSize(m_size);
}

int WarningDialog::ask()
{
    if (!popupsArePopupSurfaces())
        return exec();
    // Not modal here, so that the main window keeps receiving its keys while the popup is open.
    setModal(false);
    QEventLoop loop;
    int answer = WarningPresenter::kCancel;
    // The lambda holds answer and loop by reference; using &loop as the context drops both
    // connections when loop goes out of scope at return.
    connect(this, &QDialog::finished, &loop, [&](int result) {
        answer = result;
        loop.quit();
    });
    // If the dialog is destroyed first, the loop ends with answer still kCancel, and only the
    // local answer is read afterwards.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    show();
    loop.exec(QEventLoop::DialogExec);
    return answer;
}

void WarningDialog::reject()
{
    // Escape and closing end with kCancel rather than QDialog::Rejected (0), so every way out
    // returns a presenter answer.
    done(WarningPresenter::kCancel);
}

AccessibleTree WarningDialog::accessibleTree() const
{
    return warningAccessibleTree(m_layout, m_presenter.focusedButton());
}

void WarningDialog::activateLater(const RegionRef& region)
{
    // Only the Continue and Cancel regions answer; the message region and other layouts do
    // nothing.
    if (region.layout != RegionLayout::Warning
        || (region.index != warning_region::kContinue && region.index != warning_region::kCancel))
        return;
    const int result
        = region.index == warning_region::kContinue ? WarningPresenter::kContinue : WarningPresenter::kCancel;
    // Queued, so the accessibility request returns before the dialog closes.
    QMetaObject::invokeMethod(
        this, [this, result] { done(result); }, Qt::QueuedConnection);
}

void WarningDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const auto hovered = m_presenter.hoveredEntry();
    // The over picture is decoded only while an entry is hovered.
    paintWarning(painter, size(), m_layout, SkinPicture::decode(m_normalPicture),
        hovered ? SkinPicture::decode(m_overPicture) : QImage(), hovered);
    if (const auto focused = m_presenter.focusedButton()) {
        // Focused buttons are numbered from 1: button 2 is m_layout[1].
        const HitRegion& r = m_layout[static_cast<size_t>(*focused - 1)];
        paintFocusRing(painter, {r.x, r.y, r.width, r.height});
    }
}

void WarningDialog::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (m_presenter.pointerMoved(at.x(), at.y()))
        update();
    QDialog::mouseMoveEvent(event);
}

void WarningDialog::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left release counts; a release that gives no answer still repaints, for whatever the
    // presenter changed.
    QDialog::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    if (const auto result = m_presenter.buttonReleased(at.x(), at.y()))
        done(*result);
    else
        update();
}

void WarningDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter and Space answer only for a button the keyboard focused;
    // Escape cancels (through reject).
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // All six keys make the same call, so their direction plays no part.
        m_presenter.focusOtherButton();
        update();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Returning without QDialog's handling keeps Enter from reaching a default button, even
        // while no button is focused.
        event->accept();
        if (const auto result = m_presenter.activateFocused())
            done(*result);
        return;
    default:
        break;
    }
    // Every other key, Escape among them, goes to QDialog, which reaches reject.
    QDialog::keyPressEvent(event);
}

} // namespace z3
