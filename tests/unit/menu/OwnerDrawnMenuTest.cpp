/*
 * Unit tests pin down the pixel geometry of owner-drawn menu items and how system commands are
 * classified. measureItem is checked as a pure function of item kind and UTF-16 unit count.
 * selectedItem and separatorFrame return ordered lists of coloured rectangle fills, and the tests
 * compare their exact positions, colours and order. classifySystemCommand is checked against a
 * table of command values at the edges of each range. No test shares state with another.
 */
#include "core/menu/OwnerDrawnMenu.h"

#include "core/menu/SystemCommand.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace z3::owner_drawn_menu {
namespace {

// Counts UTF-16 code units, not characters, so a character outside the basic plane counts as two
// units.
size_t units(const char16_t* text)
{
    return std::u16string(text).size();
}

// Width is 8 pixels per unit: "删除此项" is 4 units, giving 32, and "选项前添加    " is 5 characters plus 4
// blanks, 9 units, giving 72. A separator ignores its text and is always 0 by 1.
TEST(OwnerDrawnMenu, ItemsAreEightPixelsPerCharacterByTwentyAndSeparatorsOnePixelHigh)
{
    const struct {
        const char16_t* text;
        ItemKind kind;
        ItemSize size;
    } cases[] = {
        {u"删除此项", ItemKind::Command, {32, 20}},
        {u"选项前添加    ", ItemKind::Submenu, {72, 20}}, // trailing blanks count
        {u"显示界面   ", ItemKind::Command, {56, 20}}, {u"退出驱动", ItemKind::Command, {32, 20}},
        {u"释放", ItemKind::Command, {16, 20}}, {u"", ItemKind::Command, {0, 20}},
        {u"", ItemKind::Separator, {0, 1}}, {u"ignored", ItemKind::Separator, {0, 1}},
        {u"\U0001F5B1", ItemKind::Command, {16, 20}}, // a surrogate pair is two units
    };
    // The streamed index (&c - cases) names the table row that failed.
    for (const auto& c : cases)
        EXPECT_EQ(measureItem(c.kind, units(c.text)), c.size) << "case " << (&c - cases);
}

TEST(OwnerDrawnMenu, AnAbsurdTextLengthSaturatesInsteadOfOverflowing)
{
    // 2^40 units times 8 would not fit a 32-bit width, so the test asks only that the width stays
    // positive and a whole multiple of kPixelsPerCharacter, not for any particular cap.
    const ItemSize size = measureItem(ItemKind::Command, size_t{1} << 40);
    EXPECT_GT(size.width, 0);
    EXPECT_EQ(size.width % kPixelsPerCharacter, 0);
}

TEST(OwnerDrawnMenu, SelectedItemIsAnOutlineAroundBlueToCyanLines)
{
    // A 20-pixel item at (3, 40): 18 lines inside, green steps by 255 / 18 = 14.
    const PixelRect item{3, 40, 56, 20};
    // The four outline fills come first, then one fill per inner line. Height 20 minus the top and
    // bottom outline lines leaves 18 lines, and the integer step is 255 / 18 = 14.
    const auto fills = selectedItem(item);
    ASSERT_EQ(fills.size(), 4u + 18u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(fills[i].colour, kSelectedOutline);
    for (int line = 0; line < 18; ++line) {
        const Fill& fill = fills[4 + static_cast<size_t>(line)];
        // Each line is inset one pixel on every side: x 3 + 1 = 4, width 56 - 2 = 54, and y starts
        // at 40 + 1 = 41.
        EXPECT_EQ(fill.rect, (PixelRect{4, 41 + line, 54, 1})) << line;
        EXPECT_EQ(fill.colour, (Rgb{0, static_cast<uint8_t>(14 * line), 255})) << line;
    }
    // The last line is 17 * 14 = 238, so the gradient reaches 255 only when the step divides
    // evenly.
    EXPECT_EQ(fills.back().colour.green, 238);
}

TEST(OwnerDrawnMenu, GradientStepsAreTruncatedPerHeight)
{
    const struct {
        int height; // of the item, outline included
        uint8_t lastGreen;
        size_t lines;
    } cases[] = {
        {3, 0, 1},     // one line: step 255, only line 0 is drawn
        {4, 127, 2},   // step 127
        {18, 225, 16}, // step 15, 16 lines
        {259, 0, 257}, // step 0: the whole item stays blue
        {2, 0, 0},     // no inside: outline only, no division by zero
        {1, 0, 0},
    };
    for (const auto& c : cases) {
        // Traced: height 4 leaves 2 lines with step 127, so the last green is 1 * 127 = 127.
        // Height 18 leaves 16 lines with step 255 / 16 = 15, so the last is 15 * 15 = 225. Height
        // 259 leaves 257 lines, and 255 / 257 truncates to 0.
        const auto fills = selectedItem({0, 0, 10, c.height});
        // Guards the size_t subtraction on the next line against wrapping when fewer than four
        // fills come back.
        ASSERT_GE(fills.size(), 4u) << c.height;
        EXPECT_EQ(fills.size() - 4, c.lines) << c.height;
        if (c.lines > 0) {
            EXPECT_EQ(fills.back().colour.green, c.lastGreen) << c.height;
        }
    }
}

TEST(OwnerDrawnMenu, AnEmptyItemDrawsNothing)
{
    // Zero width or negative height yields no fills at all, not even the outline.
    EXPECT_TRUE(selectedItem({5, 5, 0, 20}).empty());
    EXPECT_TRUE(selectedItem({5, 5, 25, -5}).empty());
    // 25 pixels is exactly the indent, which leaves a frame of width 0.
    EXPECT_TRUE(separatorFrame({0, 0, 25, 1}).empty()); // all of it is indent
}

TEST(OwnerDrawnMenu, SeparatorIsAFrameIndentedByTwentyFivePixels)
{
    // A 1-pixel separator: the blue bottom edge covers the red top edge, and
    // the left edge has no height.
    const auto thin = separatorFrame({0, 10, 100, 1});
    ASSERT_FALSE(thin.empty());
    // With height 1 the bottom edge lies on the same row as the top edge, and because it comes
    // last it is painted over it.
    EXPECT_EQ(thin.back(), (Fill{{25, 10, 75, 1}, kSeparatorBottomRight}));
    for (const Fill& fill : thin)
        EXPECT_GE(fill.rect.x, 25);

    const auto tall = separatorFrame({0, 0, 40, 4});
    // The top edge is 40 - 25 - 1 = 14 wide and the left edge is 4 - 1 = 3 high. The right edge at
    // x 39 and the bottom edge at y 3 run full length, so the bottom-right colour, painted last,
    // owns the corners at (39, 0) and (25, 3).
    EXPECT_EQ(tall,
        (std::vector<Fill>{
            {{25, 0, 14, 1}, kSeparatorTopLeft},
            {{25, 0, 1, 3}, kSeparatorTopLeft},
            {{39, 0, 1, 4}, kSeparatorBottomRight},
            {{25, 3, 15, 1}, kSeparatorBottomRight},
        }));
}

} // namespace
} // namespace z3::owner_drawn_menu

namespace z3 {
namespace {

// About covers 0x0010 to 0x001F inclusive, and its neighbours 0x000F and 0x0020 are Default.
// Minimise matches 0xF020 only: 0xF022 is Default, so the low bits are not masked off.
TEST(SystemCommand, TheAboutRangeMinimiseAndTheRest)
{
    const struct {
        uint32_t command;
        SystemCommandAction action;
    } cases[] = {
        {0x0010, SystemCommandAction::About},
        {0x0013, SystemCommandAction::About},
        {0x001F, SystemCommandAction::About},
        {0x000F, SystemCommandAction::Default},
        {0x0020, SystemCommandAction::Default},
        {0x0110, SystemCommandAction::Default},
        {0xF020, SystemCommandAction::Minimise},
        {0xF022, SystemCommandAction::Default},
        {0xF060, SystemCommandAction::Default},
        {0xF120, SystemCommandAction::Default},
    };
    // std::hex prints a failing command in hexadecimal, matching the table.
    for (const auto& c : cases)
        EXPECT_EQ(classifySystemCommand(c.command), c.action) << std::hex << c.command;
}

} // namespace
} // namespace z3
