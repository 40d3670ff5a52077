/*
 * Shows a skinned menu and passes its pointer, left-button and key input to the handlers it was
 * given, without acting on it; what looks hovered or pressed is set from outside through setState,
 * which also moves the accessible focus to the hovered row. activateLater replays a click on a row
 * through those same handlers, queued so the accessibility call returns first. Labels, rows and
 * picture paths are fixed at construction, and the pictures are decoded anew at each paint.
 */
#include "SkinnedMenuWindow.h"

#include "core/a11y/PopupAccessibleTree.h"
#include "platform/skin/PopupPainting.h"
#include "platform/skin/SkinPicture.h"
#include "ui/popups/PopupWindowFlags.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace z3 {

SkinnedMenuWindow::SkinnedMenuWindow(QWidget* owner, const QString& title, Pictures pictures, MenuRows rows,
    QStringList labels, Handlers handlers)
    : QWidget(owner, menuWindowFlags())
    , m_pictures(std::move(pictures))
    , m_rows(rows)
    , m_labels(std::move(labels))
    , m_handlers(std::move(handlers))
{
    setWindowTitle(title);
    setAttribute(Qt::WA_OpaquePaintEvent); // the paint covers every pixel
    setMouseTracking(true);
    setFixedSize(m_rows.visibleWidth(), m_rows.visibleHeight());
}

void SkinnedMenuWindow::setState(int32_t hoverRow, bool pressed)
{
    // Nothing changed: no repaint and no accessibility event.
    if (hoverRow == m_hoverRow && pressed == m_pressed)
        return;
    const bool moved = hoverRow != m_hoverRow;
    m_hoverRow = hoverRow;
    m_pressed = pressed;
    update();
    // The hovered row is the menu's focus for assistive technology.
    if (moved && QAccessible::isActive() && hoverRow >= 1 && hoverRow <= m_rows.rowCount) {
        auto* menu = static_cast<AccessibleSkinnedWindow*>(QAccessible::queryAccessibleInterface(this));
        if (menu != nullptr) {
            QAccessibleEvent focus(
                menu->regionInterface({RegionLayout::MenuRow, hoverRow}), QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }
}

AccessibleTree SkinnedMenuWindow::accessibleTree() const
{
    // The core tree builder takes std::string, so each label goes over as UTF-8 through
    // toStdString.
    std::vector<std::string> labels;
    for (const QString& label : m_labels)
        labels.push_back(label.toStdString());
    return menuAccessibleTree(labels, m_rows, m_hoverRow, m_firstSubmenuRow);
}

void SkinnedMenuWindow::activateLater(const RegionRef& region)
{
    // Any other region, or a row number outside 1..rowCount, is ignored without effect.
    if (region.layout != RegionLayout::MenuRow || region.index < 1 || region.index > m_rows.rowCount)
        return;
    // The click lands at the row's centre, e.g. visibleWidth 120, rowTop 20 and rowHeight 18 give
    // (60, 29).
    const QPoint centre(m_rows.visibleWidth() / 2, m_rows.rowTop(region.index) + m_rows.rowHeight / 2);
    QMetaObject::invokeMethod(
        this,
        [this, centre] {
            const Handlers handlers = m_handlers; // a release may end this window's use
            // Move, then press, then release, as a real click arrives, so the handlers see the row
            // hovered before it is pressed.
            if (handlers.moved)
                handlers.moved(centre);
            if (handlers.pressed)
                handlers.pressed();
            if (handlers.released)
                handlers.released(centre);
        },
        Qt::QueuedConnection);
}

void SkinnedMenuWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool hovered = m_hoverRow >= 1 && m_hoverRow <= m_rows.rowCount;
    // The over or down picture is decoded only for a hovered row in range; otherwise a null image
    // is passed for it.
    paintMenu(painter, m_rows, SkinPicture::decode(m_pictures.normal),
        hovered ? SkinPicture::decode(m_pressed ? m_pictures.down : m_pictures.over) : QImage(), m_labels,
        font(), m_hoverRow);
}

void SkinnedMenuWindow::mouseMoveEvent(QMouseEvent* event)
{
    // Positions are in this window's pixels, as the handlers expect.
    if (m_handlers.moved)
        m_handlers.moved(event->position().toPoint());
}

void SkinnedMenuWindow::mousePressEvent(QMouseEvent* event)
{
    // Only the left button is reported; other buttons reach no handler.
    if (event->button() == Qt::LeftButton && m_handlers.pressed)
        m_handlers.pressed();
}

void SkinnedMenuWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_handlers.released)
        m_handlers.released(event->position().toPoint());
}

void SkinnedMenuWindow::keyPressEvent(QKeyEvent* event)
{
    // Without a key handler the key gets QWidget's default handling.
    if (!m_handlers.key)
        return QWidget::keyPressEvent(event);
    m_handlers.key(event->key());
}

} // namespace z3
