/*
 * Paints the skinned menus and the warning at the painter's origin from pictures and layouts the
 * caller passes in. Both fill black, draw the normal picture, copy the hovered rectangle from a
 * second picture to the same place, then centre their texts through drawCentredText. Each saves
 * and restores the painter.
 */
#include "platform/skin/PopupPainting.h"

#include "platform/skin/LabelFont.h"
#include "platform/skin/PixelRectQt.h"
#include "platform/text/QtText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

namespace z3 {

QString skinFilePath(const QString& skinsDirectory, std::string_view name)
{
    return skinsDirectory + u'/' + qText(name);
}

// A box 100 wide and a text 40 wide give x = box.x() + 30; the text is then drawn left and top
// aligned in a rectangle of its own measured size.
void drawCentredText(QPainter& painter, const QRect& box, const QString& text, const QColor& colour)
{
    if (text.isEmpty())
        return;
    const QFontMetrics metrics(painter.font());
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    const int x = box.x() + (box.width() - width) / 2;
    const int y = box.y() + (box.height() - height) / 2;
    painter.setPen(colour);
    painter.drawText(QRect(x, y, width + 1, height), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void paintMenu(QPainter& painter, const MenuRows& rows, const QImage& normal, const QImage& band,
    const QStringList& labels, const QFont& font, int32_t hoverRow)
{
    // Everything is cut to the visible size, intersected with any clip the caller set.
    const QRect shown(0, 0, rows.visibleWidth(), rows.visibleHeight());
    painter.save();
    painter.setClipRect(shown, Qt::IntersectClip);
    painter.fillRect(shown, Qt::black);
    if (!normal.isNull())
        painter.drawImage(QPoint(0, 0), normal);
    // The band is copied from the same rectangle of `band`, so rows line up with the normal
    // picture.
    if (hoverRow >= 1 && hoverRow <= rows.rowCount && !band.isNull()) {
        const QRect hovered(0, rows.rowTop(hoverRow), rows.width, rows.rowHeight);
        painter.drawImage(hovered.topLeft(), band, hovered);
    }
    painter.setFont(font);
    // Rows are numbered from 1 and read labels[row - 1]; drawing stops at the fewer of rowCount
    // and labels.
    for (int32_t row = 1; row <= rows.rowCount && row <= labels.size(); ++row) {
        const QRect box(0, rows.rowTop(row), rows.width, rows.rowHeight);
        drawCentredText(painter, box, labels[row - 1], row == hoverRow ? kHoveredLabelColour : kLabelColour);
    }
    painter.restore();
}

void paintWarning(QPainter& painter, QSize size, const WarningLayout& layout, const QImage& normal,
    const QImage& over, std::optional<int> hoveredEntry)
{
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);
    if (!normal.isNull())
        painter.drawImage(QPoint(0, 0), normal);
    // A hovered index outside the layout draws no highlight, but the texts still follow.
    if (hoveredEntry && *hoveredEntry >= 0 && static_cast<size_t>(*hoveredEntry) < layout.size()
        && !over.isNull()) {
        const QRect button = toQRect(layout[static_cast<size_t>(*hoveredEntry)].rect());
        painter.drawImage(button.topLeft(), over, button);
    }
    painter.setFont(warningTextFont());
    for (const HitRegion& entry : layout)
        drawCentredText(
            painter, toQRect(entry.rect()), QString::fromStdString(entry.label), kHoveredLabelColour);
    painter.restore();
}

} // namespace z3
