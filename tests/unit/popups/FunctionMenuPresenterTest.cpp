/*
 * Tests drive a FunctionMenuPresenter with the pointer and key calls a window would forward, and
 * check the function codes it writes for each button into a ConfigModel. The Menu fixture fills
 * buttons 1 to kButtonCount with codes and has helpers that move, press and release at the middle
 * of a row, in the order the presenter expects. Rows 1 to 6 store their own row number. Rows 7 to
 * 10 are categories that open an advanced menu, whose rows store a category base plus the row.
 * Once a choice is made, the presenter is finished and stores nothing more.
 */
#include "core/popups/FunctionMenuPresenter.h"

#include "core/config/ConfigModel.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace z3 {
namespace {

using Codes = std::array<int32_t, kButtonCount>;

// The test skin's sizes: function menu rows of 28 px, 200 wide; advanced
// rows of 30 px.
constexpr int32_t kMaskWidth = 200;
// 280 over ten rows gives rows of 28 pixels, which the hover and click helpers assume.
constexpr int32_t kMaskHeight = 280;
// 360 over twelve advanced rows gives rows of 30 pixels, which clickAdvanced assumes.
constexpr int32_t kAdvancedMaskHeight = 360;

// model is declared before presenter, so it is already constructed when the presenter's
// initialiser receives it. Reordering these members would hand the presenter an unconstructed
// model.
struct Menu {
    // Defaults to editing button 2 with three macros. Codes are written after the presenter
    // exists, and the tests read them back only after choices are made.
    explicit Menu(
        Codes codes, int button = 2, int32_t macros = 3, int32_t advancedMaskHeight = kAdvancedMaskHeight)
        : presenter(model, button, MenuRows::functionMenu(kMaskWidth, kMaskHeight), kMaskWidth,
            advancedMaskHeight, macros)
    {
        // buttonFunctionCode is used at indices 1 to kButtonCount, while Codes is 0-based, hence
        // the b - 1.
        for (int b = 1; b <= kButtonCount; ++b)
            model.buttonFunctionCode[b] = codes[static_cast<size_t>(b - 1)];
    }

    Codes codes() const
    {
        Codes result{};
        for (int b = 1; b <= kButtonCount; ++b)
            result[static_cast<size_t>(b - 1)] = model.buttonFunctionCode[b];
        return result;
    }

    // Pointer on the middle of a row of the function menu, then of the
    // advanced menu.
    void hover(int32_t row) { presenter.pointerMoved(100, (row - 1) * 28 + 14); }
    // Row 3 hovers, presses and releases at (100, 70), so the release lands on the same row as the
    // hover.
    std::optional<int32_t> click(int32_t row)
    {
        hover(row);
        presenter.buttonPressed();
        return presenter.buttonReleased(100, (row - 1) * 28 + 14);
    }
    // Uses advanced-menu coordinates with 30-pixel rows, so row 2 is at y 45.
    std::optional<int32_t> clickAdvanced(int32_t row)
    {
        presenter.advancedPointerMoved(100, (row - 1) * 30 + 15);
        presenter.advancedButtonPressed();
        return presenter.advancedButtonReleased(100, (row - 1) * 30 + 15);
    }

    ConfigModel model;
    FunctionMenuPresenter presenter;
};

TEST(FunctionMenu, RowsOneToSixStoreTheirNumberAndKeepALeftButton)
{
    const struct {
        Codes before;
        int button;
        int32_t row;
        Codes after;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6}, 2, 3, {1, 3, 3, 4, 5, 6}},
        {{1, 2, 3, 4, 5, 6}, 1, 3, {3, 1, 3, 4, 5, 6}}, // the only left button: the next one takes it
        {{2, 2, 3, 4, 5, 1}, 6, 3, {2, 2, 3, 4, 5, 1}}, // button 6 keeps it itself
        {{1, 2, 3, 4, 5, 6}, 1, 1, {1, 2, 3, 4, 5, 6}},
        {{1, 1, 3, 4, 5, 6}, 1, 6, {6, 1, 3, 4, 5, 6}},            // another button has it: no change there
        {{99, -5, 0, 53, 1000, 7}, 2, 4, {99, 4, 1, 53, 1000, 7}}, // codes of no category
    };
    // The table shows that code 1 (the left button, per the notes) is handed to the next button
    // when the edited button gives up the only one. In the last row no button holds 1, and button
    // 3 receives it after button 2 is set to 4. Button 6 has no next button and keeps its 1.
    for (const auto& c : cases) {
        Menu menu(c.before, c.button);
        EXPECT_EQ(menu.click(c.row), c.row);
        EXPECT_EQ(menu.codes(), c.after) << "button " << c.button << " row " << c.row;
        // The slot recorded is 16 plus the button, for example 18 for button 2.
        EXPECT_EQ(menu.model.editedButtonSlot, 16 + c.button);
        EXPECT_TRUE(menu.presenter.finished());
    }
}

TEST(FunctionMenu, AReleaseOffTheFunctionRowsStoresNothingAndTheMenuStays)
{
    // Button 1 holds the only 1 and the rest hold 33, so any store or hand-over would show up.
    const Codes sentinel = {1, 33, 33, 33, 33, 33};
    const struct {
        const char* name;
        int32_t x;
        int32_t y;
    } releases[] = {
        {"category row 7", 100, 6 * 28 + 1},
        {"category row 10", 100, 9 * 28 + 27},
        {"line below row 10", 100, 280},
        {"right of the menu", 200, 10},
        {"above the menu", 100, -3},
    };
    for (const auto& r : releases) {
        Menu menu(sentinel);
        // The hover is on a function row, so only the release position can decide that nothing is
        // stored.
        menu.hover(3); // the last move was on a function row
        menu.presenter.buttonPressed();
        EXPECT_FALSE(menu.presenter.buttonReleased(r.x, r.y)) << r.name;
        EXPECT_EQ(menu.codes(), sentinel) << r.name;
        EXPECT_FALSE(menu.presenter.finished()) << r.name;
        // The pressed state is cleared even when the release stores nothing.
        EXPECT_FALSE(menu.presenter.pressed()) << r.name;
    }
}

// Bases from the table: row 7 gives 10 (row 1 stores 11), row 8 gives 20, row 10 gives 30 and row
// 9 gives 40 (row 12 stores 52). The macro count only sizes row 9's menu.
TEST(FunctionMenu, AdvancedRowsStoreBasePlusRow)
{
    const struct {
        int32_t menuRow;
        int32_t advancedRow;
        int32_t macros;
        int32_t code;
    } cases[] = {
        {7, 1, 3, 11},
        {7, 8, 3, 18},
        {8, 6, 3, 26},
        {10, 10, 3, 40},
        {10, 6, 3, 36},
        {9, 3, 3, 43},
        {9, 12, 12, 52},
    };
    for (const auto& c : cases) {
        // Button 2 starts with the only 1, so storing there passes the 1 to button 3 in place of
        // its 3.
        Menu menu({2, 1, 3, 4, 5, 6}, 2, c.macros);
        menu.hover(c.menuRow);
        ASSERT_TRUE(menu.presenter.advancedMenu()) << c.menuRow;
        EXPECT_EQ(menu.clickAdvanced(c.advancedRow), c.code);
        // Button 2 held the only left click: button 3 takes it over.
        EXPECT_EQ(menu.codes(), (Codes{2, c.code, 1, 4, 5, 6})) << c.menuRow << "/" << c.advancedRow;
        EXPECT_TRUE(menu.presenter.finished());
        // Choosing an advanced row also closes the advanced menu.
        EXPECT_FALSE(menu.presenter.advancedMenu());
    }
}

TEST(FunctionMenu, AdvancedMenuSitsBesideTheCategoryRowWithItsBottomInLine)
{
    const struct {
        int32_t menuRow;
        int32_t macros;
        int32_t rows;
        int32_t y;
    } cases[] = {
        {7, 3, 8, -28},
        {8, 3, 6, 2 * 28},
        {9, 3, 3, 6 * 28},
        {9, 12, 12, -3 * 28},
        {10, 3, 10, 0},
    };
    // The expected y is (menuRow - rows) * 28, which puts the menu's bottom in line with the
    // category row's bottom. For example, row 7 with 8 rows gives (7 - 8) * 28 = -28, and row 8
    // with 6 rows gives 56.
    for (const auto& c : cases) {
        Menu menu({1, 2, 3, 4, 5, 6}, 2, c.macros);
        menu.hover(c.menuRow);
        const auto& placement = menu.presenter.advancedMenu();
        ASSERT_TRUE(placement) << c.menuRow;
        // The advanced menu starts at the function menu's right edge.
        EXPECT_EQ(placement->x, kMaskWidth);
        EXPECT_EQ(placement->y, c.y) << c.menuRow;
        EXPECT_EQ(placement->rows.rowCount, c.rows) << c.menuRow;
        EXPECT_EQ(placement->category.menuRow, c.menuRow);
    }
}

TEST(FunctionMenu, NoAdvancedMenuWithoutRowsOrOffTheCategoryRows)
{
    // With no macros, row 9 is hovered but opens nothing, and an advanced release with nothing
    // open stores nothing.
    Menu noMacros({1, 2, 3, 4, 5, 6}, 2, 0);
    noMacros.hover(9);
    EXPECT_EQ(noMacros.presenter.hoverRow(), 9);
    EXPECT_FALSE(noMacros.presenter.advancedMenu());
    EXPECT_FALSE(noMacros.presenter.advancedButtonReleased(10, 10));
    EXPECT_FALSE(noMacros.presenter.finished());

    // An advanced mask 11 pixels high over twelve rows gives rows of height 0, so even row 8 opens
    // no menu.
    Menu brokenMask({1, 2, 3, 4, 5, 6}, 2, 3, 11); // advanced rows of no height
    brokenMask.hover(8);
    EXPECT_FALSE(brokenMask.presenter.advancedMenu());

    Menu menu({1, 2, 3, 4, 5, 6});
    // Rows 1 and 6 are function rows and never open an advanced menu.
    for (int32_t row : {1, 6}) {
        menu.hover(row);
        EXPECT_FALSE(menu.presenter.advancedMenu()) << row;
    }
    menu.hover(8);
    ASSERT_TRUE(menu.presenter.advancedMenu());
    // y 45 falls in the second 30-pixel row.
    menu.presenter.advancedPointerMoved(10, 45);
    EXPECT_EQ(menu.presenter.advancedHoverRow(), 2);
    // Moving onto a function row closes the advanced menu, and reopening it does not restore the
    // previous hover.
    menu.hover(3);
    EXPECT_FALSE(menu.presenter.advancedMenu());
    // Back on the category: a fresh advanced menu, nothing hovered in it.
    menu.hover(8);
    ASSERT_TRUE(menu.presenter.advancedMenu());
    EXPECT_EQ(menu.presenter.advancedHoverRow(), kNoMenuRow);
    // The pointer leaving the menu below its rows closes it too.
    menu.presenter.pointerMoved(100, 280);
    EXPECT_EQ(menu.presenter.hoverRow(), kNoMenuRow);
    EXPECT_FALSE(menu.presenter.advancedMenu());
}

TEST(FunctionMenu, HoverAndPressedStateRepaintOnlyOnChange)
{
    Menu menu({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(menu.presenter.hoverRow(), kNoMenuRow);
    // The return value says whether a repaint is needed. y 30 enters row 2, and y 55 is still
    // inside 28..55.
    EXPECT_TRUE(menu.presenter.pointerMoved(5, 30));
    EXPECT_FALSE(menu.presenter.pointerMoved(150, 55)); // still row 2
    // y 199 is row 8, a category, so its advanced menu opens.
    EXPECT_TRUE(menu.presenter.pointerMoved(150, 7 * 28 + 3));
    menu.presenter.buttonPressed();
    EXPECT_TRUE(menu.presenter.pressed());
    // Pressing on a category row keeps its advanced menu.
    EXPECT_TRUE(menu.presenter.advancedMenu());
    // A release on a category row stores nothing and keeps the advanced menu open.
    EXPECT_FALSE(menu.presenter.buttonReleased(150, 7 * 28 + 3));
    EXPECT_FALSE(menu.presenter.pressed());
    EXPECT_TRUE(menu.presenter.advancedMenu());

    // (0, 0) is advanced row 1, a change from no row; (199, 29) is still row 1.
    EXPECT_TRUE(menu.presenter.advancedPointerMoved(0, 0));
    EXPECT_FALSE(menu.presenter.advancedPointerMoved(199, 29));
    menu.presenter.advancedButtonPressed();
    EXPECT_TRUE(menu.presenter.advancedPressed());
}

TEST(FunctionMenu, AnAdvancedReleaseOffItsRowsStoresNothingAndBothMenusStay)
{
    const Codes sentinel = {1, 33, 33, 33, 33, 33};
    // Category 8 has 6 rows of 30, so y 180 is the line just below them.
    for (const int32_t y : {6 * 30, 6 * 30 + 5, -1}) { // the line below row 6, beyond, above
        Menu menu(sentinel);
        menu.hover(8);
        menu.presenter.advancedPointerMoved(100, 15);
        menu.presenter.advancedButtonPressed();
        EXPECT_FALSE(menu.presenter.advancedButtonReleased(100, y)) << y;
        EXPECT_EQ(menu.codes(), sentinel) << y;
        // Both menus stay open and the presenter is not finished.
        EXPECT_TRUE(menu.presenter.advancedMenu()) << y;
        EXPECT_FALSE(menu.presenter.finished()) << y;
    }
}

TEST(FunctionMenu, AfterAChoiceAndForNoButtonNothingMoreIsStored)
{
    Menu menu({1, 2, 3, 4, 5, 6});
    ASSERT_EQ(menu.click(4), 4);
    const Codes after = menu.codes();
    // After one choice, further clicks and hovers on a category store and open nothing.
    EXPECT_FALSE(menu.click(5));
    menu.hover(8);
    EXPECT_FALSE(menu.presenter.advancedMenu());
    EXPECT_FALSE(menu.clickAdvanced(1));
    EXPECT_EQ(menu.codes(), after);

    // Buttons 0, 7 and -1 lie outside 1 to 6: nothing is stored and editedButtonSlot stays 0.
    for (int button : {0, 7, -1}) {
        Menu none({1, 2, 3, 4, 5, 6}, button);
        EXPECT_FALSE(none.click(3)) << button;
        EXPECT_EQ(none.codes(), (Codes{1, 2, 3, 4, 5, 6})) << button;
        EXPECT_EQ(none.model.editedButtonSlot, 0) << button;
    }
}

// Keys run the same choices as the pointer: the codes stored are the ones a
// click on the same rows stores.
TEST(FunctionMenu, KeysMoveChooseAndEnterTheAdvancedMenu)
{
    using Key = FunctionMenuPresenter::Key;
    // Traced: four Ups from no row wrap to 10 and reach 7. Right enters the advanced menu on row
    // 1, Down moves to row 2, and Choose stores 10 + 2 = 12. Up in category 10's advanced menu
    // wraps to row 10 and stores 30 + 10 = 40.
    const struct {
        const char* name;
        std::vector<Key> keys;
        std::optional<int32_t> code;
        int32_t hoverRow;
        int32_t advancedRow;
    } cases[] = {
        {"Down three times and Enter: the third row", {Key::Down, Key::Down, Key::Down, Key::Choose}, 3, 3,
            kNoMenuRow},
        {"Up from no row wraps to the last row, a category", {Key::Up}, std::nullopt, 10, kNoMenuRow},
        {"Down wraps from the last row to the first", {Key::Up, Key::Down, Key::Choose}, 1, 1, kNoMenuRow},
        {"Enter on a category row enters its advanced menu",
            {Key::Up, Key::Up, Key::Up, Key::Up, Key::Choose}, std::nullopt, 7, 1},
        {"advanced rows: Down, then Enter stores base + row",
            {Key::Up, Key::Up, Key::Up, Key::Up, Key::Right, Key::Down, Key::Choose}, 12, 7, 2},
        {"Up in the advanced menu wraps to its last row", {Key::Up, Key::Right, Key::Up, Key::Choose}, 40, 10,
            10},
        {"Left goes back to the function menu", {Key::Up, Key::Right, Key::Left, Key::Down, Key::Choose}, 1,
            1, kNoMenuRow},
        {"Right on a function row does nothing", {Key::Down, Key::Right, Key::Choose}, 1, 1, kNoMenuRow},
        {"Enter without a row chooses nothing", {Key::Choose}, std::nullopt, kNoMenuRow, kNoMenuRow},
    };
    for (const auto& c : cases) {
        Menu menu({1, 2, 3, 4, 5, 6});
        std::optional<int32_t> stored;
        for (const Key key : c.keys)
            if (const auto code = menu.presenter.keyPressed(key))
                stored = code;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stored, c.code);
        // Index 1 is button 2, the one edited. It keeps its 2 when nothing was chosen.
        EXPECT_EQ(menu.codes()[1], c.code.value_or(2));
        // The presenter is finished exactly when a key stored a code.
        EXPECT_EQ(menu.presenter.finished(), c.code.has_value());
        if (!c.code) {
            EXPECT_EQ(menu.presenter.hoverRow(), c.hoverRow);
            EXPECT_EQ(menu.presenter.advancedHoverRow(), c.advancedRow);
        }
    }
}

TEST(FunctionMenu, KeysOnAnEmptyMacroCategoryAndAfterAChoiceDoNothing)
{
    using Key = FunctionMenuPresenter::Key;
    // With 0 macros, row 9 has no rows, so Right and Choose on it neither enter an advanced menu
    // nor store anything.
    Menu menu({1, 2, 3, 4, 5, 6}, 2, 0); // no macros: row 9 opens nothing
    menu.hover(9);
    EXPECT_EQ(menu.presenter.keyPressed(Key::Right), std::nullopt);
    EXPECT_FALSE(menu.presenter.keyboardInAdvanced());
    EXPECT_EQ(menu.presenter.keyPressed(Key::Choose), std::nullopt);
    menu.hover(4);
    EXPECT_EQ(menu.presenter.keyPressed(Key::Choose), 4);
    // After the choice of 4, later keys return nothing and button 2 keeps 4.
    EXPECT_EQ(menu.presenter.keyPressed(Key::Up), std::nullopt);
    EXPECT_EQ(menu.presenter.keyPressed(Key::Choose), std::nullopt);
    EXPECT_EQ(menu.codes()[1], 4);
}

} // namespace
} // namespace z3
