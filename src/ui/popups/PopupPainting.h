#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string_view>

class QPainter;
class QRect;

namespace z3 {

// Drawing shared by the skinned popups.

// The full path of a skin picture in the skins folder.
QString skinFilePath(const QString& skinsDirectory, std::string_view name);

// The menus' label font ("宋体", 10 points) and the warning's ("Consolas",
// 10 points); the platform's font matching picks a fallback when the face
// is not installed.
QFont menuLabelFont();
QFont warningTextFont();

// Label colours: the hovered row's label is red, the others white; the
// warning's texts are always red.
inline const QColor kHoveredLabelColour(255, 0, 0);
inline const QColor kLabelColour(255, 255, 255);

// Draws `text` with the painter's font, centred in `box` by its measured
// advance and line height, both halves truncated toward zero (so a text
// wider than the box overflows both sides equally).
void drawCentredText(QPainter& painter, const QRect& box, const QString& text, const QColor& colour);

} // namespace z3
