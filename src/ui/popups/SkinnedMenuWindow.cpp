#include "SkinnedMenuWindow.h"

#include "platform/skin/PopupPainting.h"
#include "platform/skin/SkinPicture.h"
#include "ui/popups/PopupWindowFlags.h"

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
    if (hoverRow == m_hoverRow && pressed == m_pressed)
        return;
    m_hoverRow = hoverRow;
    m_pressed = pressed;
    update();
}

void SkinnedMenuWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool hovered = m_hoverRow >= 1 && m_hoverRow <= m_rows.rowCount;
    paintMenu(painter, m_rows, SkinPicture::decode(m_pictures.normal),
        hovered ? SkinPicture::decode(m_pressed ? m_pictures.down : m_pictures.over) : QImage(), m_labels,
        m_hoverRow);
}

void SkinnedMenuWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_handlers.moved)
        m_handlers.moved(event->position().toPoint());
}

void SkinnedMenuWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_handlers.pressed)
        m_handlers.pressed();
}

void SkinnedMenuWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_handlers.released)
        m_handlers.released(event->position().toPoint());
}

} // namespace z3
