/*
 * Shared helpers for the skinned popups: skin picture paths, the label and warning fonts, and text
 * centred in a box by its measured size.
 */
#include "PopupPainting.h"

#include "platform/text/QtText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

namespace z3 {

QString skinFilePath(const QString& skinsDirectory, std::string_view name)
{
    // Joined with a forward slash, which Qt accepts as a path separator on every platform.
    return skinsDirectory + u'/' + qText(name);
}

QFont menuLabelFont()
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(10);
    return font;
}

QFont warningTextFont()
{
    QFont font(QStringLiteral("Consolas"));
    font.setPointSize(10);
    return font;
}

void drawCentredText(QPainter& painter, const QRect& box, const QString& text, const QColor& colour)
{
    if (text.isEmpty())
        return;
    const QFontMetrics metrics(painter.font());
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    // e.g. a 40-pixel text in a 100-pixel box at x 10 starts at 10 + (100 - 40) / 2 = 40.
    const int x = box.x() + (box.width() - width) / 2;
    const int y = box.y() + (box.height() - height) / 2;
    painter.setPen(colour);
    // The text rectangle is the measured advance plus one pixel, aligned top-left, so the text
    // starts at the computed corner.
    painter.drawText(QRect(x, y, width + 1, height), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

} // namespace z3
