#pragma once

#include "core/popups/MenuRows.h"
#include "core/skin/SkinLayouts.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

class QPainter;
class QRect;

namespace z3 {

// Drawing of the skinned popups, shared by their windows and the skin
// builder's previews, so both show the same pixels.

// The full path of a skin picture in the skins folder.
QString skinFilePath(const QString& skinsDirectory, std::string_view name);

// Label colours: the hovered row's label is red, the others white; the
// warning's texts are always red.
inline const QColor kHoveredLabelColour(255, 0, 0);
inline const QColor kLabelColour(255, 255, 255);

// Draws `text` with the painter's font, centred in `box` by its measured
// advance and line height, both halves truncated toward zero (so a text
// wider than the box overflows both sides equally).
void drawCentredText(QPainter& painter, const QRect& box, const QString& text, const QColor& colour);

// A skinned menu at the painter's origin, cut to what its window shows:
// black, the normal picture, the hovered row's band (`hoverRow` 1..rowCount,
// else none) from `band` (the over picture, or the down picture while
// pressed), then the row labels in `font` (the label font of the menu's
// language), the hovered one red. Pictures that are null draw nothing.
void paintMenu(QPainter& painter, const MenuRows& rows, const QImage& normal, const QImage& band,
    const QStringList& labels, const QFont& font, int32_t hoverRow);

// The left-button warning at the painter's origin, `size` large: black, the
// normal picture, the hovered entry's rectangle from the over picture, then
// the three texts of the layout in red in the warning's font.
void paintWarning(QPainter& painter, QSize size, const WarningLayout& layout, const QImage& normal,
    const QImage& over, std::optional<int> hoveredEntry);

} // namespace z3
