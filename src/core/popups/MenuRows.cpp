/*
 * Builds the row geometry of the two menu pictures from their mask sizes and maps a point to a
 * 1-based row. Points outside the visible area, or below the last row, give kNoMenuRow.
 */
#include "core/popups/MenuRows.h"

#include "core/config/FunctionCodes.h"

#include <algorithm>

namespace z3 {
namespace {

constexpr int32_t kFunctionMenuRows = 10;
constexpr int32_t kAdvancedMenuCapacity = 12; // the advanced pictures have room for 12 rows
static_assert(kAdvancedMenuCapacity >= kMacroSlotCount, "the macro category shows every stored macro");

} // namespace

MenuRows MenuRows::functionMenu(int32_t maskWidth, int32_t maskHeight)
{
    // The row height is the mask height divided by 10, truncated: a 205-pixel mask gives 20-pixel
    // rows, and 5 pixels belong to no row.
    return {std::max(maskWidth, 0), std::max(maskHeight, 0) / kFunctionMenuRows, kFunctionMenuRows, 300, 300};
}

MenuRows MenuRows::advancedMenu(int32_t maskWidth, int32_t maskHeight, int32_t rowCount)
{
    return {std::max(maskWidth, 0), std::max(maskHeight, 0) / kAdvancedMenuCapacity,
        std::clamp(rowCount, 0, kAdvancedMenuCapacity), 300, 400};
}

bool MenuRows::isEmpty() const
{
    return width <= 0 || rowHeight <= 0 || rowCount <= 0;
}

int32_t MenuRows::shapeHeight() const
{
    if (isEmpty())
        return 0;
    // Rows and heights are bounded by the constructors' clamps only for
    // rowCount; a hand-built value may be huge, so saturate.
    const int64_t height = int64_t{rowCount} * rowHeight + 1;
    return static_cast<int32_t>(std::min<int64_t>(height, INT32_MAX));
}

int32_t MenuRows::visibleWidth() const
{
    return isEmpty() ? 0 : std::min(width, std::max(maxWidth, 0));
}

int32_t MenuRows::visibleHeight() const
{
    return isEmpty() ? 0 : std::min(shapeHeight(), std::max(maxHeight, 0));
}

int32_t MenuRows::rowAt(int32_t x, int32_t y) const
{
    // An empty value has a visible size of 0, so every point fails here and the division below
    // never sees a zero row height.
    if (x < 0 || y < 0 || x >= visibleWidth() || y >= visibleHeight())
        return kNoMenuRow;
    const int32_t row = y / rowHeight + 1;
    return row <= rowCount ? row : kNoMenuRow;
}

} // namespace z3
