#include "SkinnedMenuWindow.h"

#include "PopupPainting.h"
#include "platform/skin/SkinPicture.h"

#include <QMouseEvent>
#include <QPainter>

namespace z3 {

SkinnedMenuWindow::SkinnedMenuWindow(QWidget* owner, const QString& title, Pictures pictures, MenuRows rows,
    QStringList labels, Handlers handlers)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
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
    painter.fillRect(rect(), Qt::black);
    const QImage normal = SkinPicture::decode(m_pictures.normal);
    if (!normal.isNull())
        painter.drawImage(QPoint(0, 0), normal);
    const bool hovered = m_hoverRow >= 1 && m_hoverRow <= m_rows.rowCount;
    if (hovered) {
        const QImage look = SkinPicture::decode(m_pressed ? m_pictures.down : m_pictures.over);
        const QRect band(0, m_rows.rowTop(m_hoverRow), m_rows.width, m_rows.rowHeight);
        if (!look.isNull())
            painter.drawImage(band.topLeft(), look, band);
    }
    painter.setFont(menuLabelFont());
    for (int32_t row = 1; row <= m_rows.rowCount && row <= m_labels.size(); ++row) {
        const QRect box(0, m_rows.rowTop(row), m_rows.width, m_rows.rowHeight);
        drawCentredText(
            painter, box, m_labels[row - 1], row == m_hoverRow ? kHoveredLabelColour : kLabelColour);
    }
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
