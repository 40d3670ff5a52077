#pragma once

#include <cstdint>

namespace z3 {

// Row number that means "no row": the pointer is on no row of a menu.
inline constexpr int32_t kNoMenuRow = 255;

// The rows of a skinned popup menu: `rowCount` rows of `rowHeight` pixels
// stacked from the top, each the full `width`. The menu's shape ends one
// pixel line below its last row; a window of at most `maxWidth` x
// `maxHeight` shows it, cutting a larger menu at its edges. Sizes come from
// skin pictures, so any value is possible: negative ones count as 0.
struct MenuRows {
    int32_t width = 0;
    int32_t rowHeight = 0;
    int32_t rowCount = 0;
    int32_t maxWidth = 0;
    int32_t maxHeight = 0;

    // The function menu: ten rows; width and row height (height / 10) from
    // its mask picture; shown in a window of at most 300 x 300.
    static MenuRows functionMenu(int32_t maskWidth, int32_t maskHeight);
    // The advanced menu with `rowCount` rows (0..12): width and row height
    // (height / 12) from its mask picture; a window of at most 300 x 400.
    static MenuRows advancedMenu(int32_t maskWidth, int32_t maskHeight, int32_t rowCount);

    // Nothing to show and nothing to hit: no rows, or rows of no size (a
    // missing mask, or one less than a row high per row).
    bool isEmpty() const;

    // Height of the shape: the rows plus one pixel line, 0 when empty.
    int32_t shapeHeight() const;
    // What the window shows: the shape cut to the window's maximum; 0 x 0
    // when empty.
    int32_t visibleWidth() const;
    int32_t visibleHeight() const;

    // The row (1..rowCount) under a point of the window, or kNoMenuRow for a
    // point outside every row or outside what the window shows (the last
    // pixel line below the rows, a point beyond a cut edge).
    int32_t rowAt(int32_t x, int32_t y) const;

    // Top of row `row` (its band is rowHeight high, full width).
    int32_t rowTop(int32_t row) const { return (row - 1) * rowHeight; }
};

} // namespace z3
