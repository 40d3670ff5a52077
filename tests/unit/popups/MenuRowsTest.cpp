/*
 * Tests check MenuRows, which turns a skin mask's size into a grid of equal rows cut to a window,
 * and MenuCategory, which maps function menu rows 7 to 10 to the advanced menus they open. The
 * tables feed visibleWidth, visibleHeight, isEmpty and rowAt, then rowCount, code and
 * topInMenuRows, with cases at the edges of each range.
 */
#include "core/popups/MenuRows.h"

#include "core/popups/MenuCategory.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

struct SizeCase {
    const char* name;
    MenuRows rows;
    int32_t visibleWidth;
    int32_t visibleHeight;
};

TEST(MenuRows, SizeComesFromTheMaskAndIsCutToTheWindow)
{
    // The function menu has ten rows: 280 / 10 = 28, and its visible height is 10 * 28 + 1 = 281.
    // 289 / 10 rounds down to 28, width is cut to 300 and height to 300, and a height under 10
    // gives rows of 0 and an empty grid. Advanced rows are the mask height / 12 = 30, so 8 rows
    // give 241. Counts are capped at 12, height at 400, and a mask of 11 gives rows of 0.
    const SizeCase cases[] = {
        {"function menu", MenuRows::functionMenu(200, 280), 200, 281},
        {"row height rounds down", MenuRows::functionMenu(200, 289), 200, 281},
        {"wider than 300", MenuRows::functionMenu(450, 280), 300, 281},
        {"taller than 300", MenuRows::functionMenu(200, 400), 200, 300},
        {"mask under ten lines", MenuRows::functionMenu(200, 9), 0, 0},
        {"missing mask", MenuRows::functionMenu(0, 0), 0, 0},
        {"negative sizes", MenuRows::functionMenu(-200, -280), 0, 0},
        {"advanced, 8 rows", MenuRows::advancedMenu(200, 360, 8), 200, 241},
        {"advanced, 12 rows", MenuRows::advancedMenu(200, 360, 12), 200, 361},
        {"advanced, rows beyond 12", MenuRows::advancedMenu(200, 360, 40), 200, 361},
        {"advanced, no rows", MenuRows::advancedMenu(200, 360, 0), 0, 0},
        {"advanced taller than 400", MenuRows::advancedMenu(200, 600, 12), 200, 400},
        {"advanced mask under 12 lines", MenuRows::advancedMenu(200, 11, 8), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.rows.visibleWidth(), c.visibleWidth) << c.name;
        EXPECT_EQ(c.rows.visibleHeight(), c.visibleHeight) << c.name;
        // A grid is empty exactly when its visible width is 0.
        EXPECT_EQ(c.rows.isEmpty(), c.visibleWidth == 0) << c.name;
    }
}

struct HitCase {
    MenuRows rows;
    int32_t x;
    int32_t y;
    int32_t row;
};

TEST(MenuRows, RowAtIsHalfOpenAndEndsAtTheLastRowAndTheWindowEdge)
{
    const MenuRows menu = MenuRows::functionMenu(200, 280); // rows of 28
    // 400 / 10 gives rows of 40, but the window cuts the grid at 300 by 300.
    const MenuRows cut = MenuRows::functionMenu(400, 400);  // rows of 40, window 300 x 300
    const MenuRows advanced = MenuRows::advancedMenu(200, 360, 6);
    // Rows are half-open: y 27 is row 1 and y 28 is row 2. On the cut grid, y 299 falls in the
    // eighth 40-pixel row, since 299 / 40 is 7 rounded down. Six advanced rows end at 179.
    const HitCase cases[] = {
        {menu, 0, 0, 1},
        {menu, 199, 27, 1},
        {menu, 0, 28, 2},
        {menu, 100, 279, 10},
        {menu, 100, 280, kNoMenuRow}, // the line below row 10
        {menu, 200, 10, kNoMenuRow},
        {menu, -1, 10, kNoMenuRow},
        {menu, 10, -1, kNoMenuRow},
        {cut, 299, 299, 8},
        {cut, 300, 10, kNoMenuRow}, // beyond the cut edge
        {cut, 10, 300, kNoMenuRow},
        {advanced, 0, 179, 6},
        {advanced, 0, 180, kNoMenuRow}, // the line below the last row
        {MenuRows::functionMenu(200, 9), 0, 0, kNoMenuRow},
        {MenuRows::advancedMenu(200, 360, 0), 0, 0, kNoMenuRow},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rows.rowAt(c.x, c.y), c.row) << c.rows.width << "x" << c.rows.rowHeight << "x"
                                                 << c.rows.rowCount << " @ " << c.x << "," << c.y;
}

struct CategoryCase {
    int32_t menuRow;
    int32_t macroCount;
    int32_t rowCount;
    int32_t lastCode;
    int32_t topInMenuRows;
};

TEST(MenuCategory, RowsCodesAndPlaceOfEachCategory)
{
    // rowCount is 8 for row 7, 6 for row 8 and 10 for row 10; for row 9 it is the macro count cut
    // to 0..12. code(n) is the base plus n, with bases 10, 20, 40 and 30 for rows 7 to 10, so
    // code(0) for an empty row 9 is 40. topInMenuRows is menuRow - rowCount, for example 9 - 12 =
    // -3.
    const CategoryCase cases[] = {
        {7, 5, 8, 18, -1}, // one row above the menu: bottom in line with row 7
        {8, 5, 6, 26, 2},
        {10, 5, 10, 40, 0},
        {9, 3, 3, 43, 6},
        {9, 12, 12, 52, -3},
        {9, 13, 12, 52, -3}, // a store never holds more than 12
        {9, 0, 0, 40, 9},    // no rows: the top of an empty menu is at row 9's bottom
        {9, -4, 0, 40, 9},
    };
    for (const auto& c : cases) {
        const auto category = MenuCategory::ofMenuRow(c.menuRow);
        ASSERT_TRUE(category) << c.menuRow;
        EXPECT_EQ(category->rowCount(c.macroCount), c.rowCount) << c.menuRow << " n " << c.macroCount;
        EXPECT_EQ(category->code(category->rowCount(c.macroCount)), c.lastCode) << c.menuRow;
        EXPECT_EQ(category->topInMenuRows(c.macroCount), c.topInMenuRows) << c.menuRow;
    }
    EXPECT_EQ(MenuCategory::ofMenuRow(7)->code(1), 11);
    EXPECT_EQ(MenuCategory::ofMenuRow(9)->code(1), 41);
    // Only rows 7 to 10 are categories.
    for (int32_t row : {-1, 0, 1, 6, 11, 12, kNoMenuRow})
        EXPECT_FALSE(MenuCategory::ofMenuRow(row)) << row;
}

} // namespace
} // namespace z3
