/*
 * Tests WindowRegion, which is built from a mask picture as runs of inside pixels per row, against
 * a direct per-pixel rule. It also checks the region's band merging and rectangle subtraction, and
 * makeRepaintRegion, which cuts some page controls out of the window outline. AsciiMask turns rows
 * of text into mask pixels. expectSamePixels compares a region with the rule over the mask plus a
 * one-pixel border, so a region reaching past the mask's edges also fails.
 */
#include "core/skin/WindowRegion.h"

#include "core/skin/RepaintRegion.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace z3 {
namespace {

constexpr uint32_t kDark = 0xFF000000;
constexpr uint32_t kLight = 0xFFFFFFFF;

// A mask drawn as text: '#' inside (dark), '.' outside (light).
struct AsciiMask {
    explicit AsciiMask(const std::vector<std::string>& rows)
    {
        // Width comes from the first row and the stride equals it, so every row must have that
        // same length.
        height = static_cast<int32_t>(rows.size());
        width = rows.empty() ? 0 : static_cast<int32_t>(rows[0].size());
        for (const auto& row : rows)
            for (const char c : row)
                pixels.push_back(c == '#' ? kDark : kLight);
    }
    MaskPixels view() const { return {pixels.data(), width, height, static_cast<size_t>(width)}; }

    std::vector<uint32_t> pixels;
    int32_t width = 0;
    int32_t height = 0;
};

// The per-pixel rule, straight from the definition.
void expectSamePixels(const WindowRegion& region, const MaskPixels& mask)
{
    ASSERT_EQ(region.width(), mask.width);
    ASSERT_EQ(region.height(), mask.height);
    for (int32_t y = -1; y <= mask.height; ++y)
        for (int32_t x = -1; x <= mask.width; ++x) {
            const bool inMask = x >= 0 && y >= 0 && x < mask.width && y < mask.height;
            EXPECT_EQ(region.contains(x, y), inMask && !isOutsidePixel(mask.at(x, y))) << x << "," << y;
        }
}

struct PixelCase {
    uint32_t argb;
    bool outside;
};

TEST(WindowRegion, OutsideOnlyWhenEveryChannelIsAbove100)
{
    // A pixel is outside only if red, green and blue are each at least 101; any one channel at 100
    // or below keeps it inside.
    const PixelCase cases[] = {
        {0xFF656565, true},  // 101, 101, 101
        {0xFF64FFFF, false}, // red 100
        {0xFFFF64FF, false}, // green 100
        {0xFFFFFF64, false}, // blue 100: (255, 255, 100) stays inside
        {0xFF65C8C8, true},  // (101, 200, 200)
        {0x00FFFFFF, true},  // alpha is ignored
        {0xFF000000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isOutsidePixel(c.argb), c.outside) << std::hex << c.argb;
}

TEST(WindowRegion, RunsHoldExactlyTheInsidePixels)
{
    const AsciiMask mask({
        "..####..",
        ".######.",
        "########",
        "#.#.#.#.",
        "........",
        "########",
    });
    const auto region = WindowRegion::fromMask(mask.view());
    expectSamePixels(region, mask.view());
    // The runs per row are 1, 1, 1, then 4 for the alternating row, 0 for the blank row and 1,
    // eight in all.
    EXPECT_EQ(region.runCount(), 1u + 1 + 1 + 4 + 0 + 1);
}

TEST(WindowRegion, RandomMasksMatchThePerPixelRule)
{
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        const int32_t width = 1 + static_cast<int32_t>(random() % 40);
        const int32_t height = 1 + static_cast<int32_t>(random() % 30);
        // fromMask must step from row to row by stride, not width, or the up to two padding pixels
        // would shift later rows.
        const size_t stride = static_cast<size_t>(width) + random() % 3; // padding is never read
        std::vector<uint32_t> pixels(stride * static_cast<size_t>(height), 0xFF123456);
        // Each channel falls in 95..106, on both sides of the threshold, so random pixels split
        // between inside and outside.
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                // Channels around the threshold, like JPEG noise on a mask.
                pixels[static_cast<size_t>(y) * stride + static_cast<size_t>(x)] = 0xFF000000
                    | (95 + random() % 12) << 16 | (95 + random() % 12) << 8 | (95 + random() % 12);
        const MaskPixels mask{pixels.data(), width, height, stride};
        expectSamePixels(WindowRegion::fromMask(mask), mask);
    }
}

TEST(WindowRegion, InvalidOrEmptyMasksGiveAnEmptyRegion)
{
    const uint32_t pixel = kDark;
    // Null pixels, zero or negative width, and a stride below the width each give an empty region.
    const MaskPixels cases[] = {
        {nullptr, 0, 0, 0},
        {&pixel, 0, 10, 0},
        {&pixel, -1, 1, 1},
        {&pixel, 2, 1, 1}, // stride shorter than a row
        {nullptr, 1, 1, 1},
    };
    for (const auto& mask : cases) {
        const auto region = WindowRegion::fromMask(mask);
        EXPECT_TRUE(region.isEmpty());
        EXPECT_EQ(region.width(), 0);
        EXPECT_FALSE(region.contains(0, 0));
        EXPECT_TRUE(region.bands().empty());
    }
}

TEST(WindowRegion, BandsMergeEqualRowsInYXOrder)
{
    const AsciiMask mask({
        "##..##",
        "##..##",
        "######",
        "......",
        "..##..",
    });
    const auto bands = WindowRegion::fromMask(mask.view()).bands();
    // Rows 0 and 1 have the same runs and merge into two bands 2 pixels high. Row 2 is one band,
    // blank row 3 gives none and row 4 gives one.
    const std::vector<PixelRect> expected = {{0, 0, 2, 2}, {4, 0, 2, 2}, {0, 2, 6, 1}, {2, 4, 2, 1}};
    EXPECT_EQ(bands, expected);
}

TEST(WindowRegion, SubtractCutsRunsAndClipsToTheRegion)
{
    const AsciiMask mask({
        "######",
        "######",
        "######",
    });
    auto region = WindowRegion::fromMask(mask.view());
    constexpr int32_t kMax = 2147483647;
    region.subtract({2, 1, 2, 99});           // a hole through the lower two rows
    // This rectangle covers x and y from -10 to 0, which is only pixel (0, 0) of the region.
    region.subtract({-10, -10, 11, 11});      // top-left pixel, from a rectangle far outside
    region.subtract({5, 0, -2, 3});           // negative width: nothing
    region.subtract({-kMax - 1, 2, kMax, 0}); // empty height: nothing
    // 5 + kMax overflows int32, yet the cut still ends at the row's end and removes pixel (5, 0).
    region.subtract({5, 0, kMax, 1});         // right edge beyond int32: to the end of the row
    region.subtract({kMax, 0, kMax, 3});      // starts beyond the region: nothing
    const AsciiMask expected({
        ".####.",
        "##..##",
        "##..##",
    });
    expectSamePixels(region, expected.view());
}

TEST(RepaintRegion, CutsTheNameEditAndBothListsButNotTheRepeatEdit)
{
    const AsciiMask mask({
        "########",
        "########",
        "########",
        "########",
    });
    const auto outline = WindowRegion::fromMask(mask.view());
    PageControlRects controls;
    controls[MacroPageControl::RepeatCountEdit] = {0, 0, 2, 1};
    controls[MacroPageControl::NameEdit] = {2, 0, 2, 1};
    controls[MacroPageControl::MacroList] = {0, 2, 3, 2};
    controls[MacroPageControl::EventList] = {5, 1, 3, 3};
    const auto repaint = makeRepaintRegion(outline, controls);
    // Row 0 keeps the repeat edit's two pixels but loses the name edit's. The macro list clears
    // columns 0 to 2 of rows 2 and 3, and the event list clears columns 5 to 7 of rows 1 to 3.
    const AsciiMask expected({
        "##..####",
        "#####...",
        "...##...",
        "...##...",
    });
    expectSamePixels(repaint, expected.view());
    EXPECT_EQ(outline, WindowRegion::fromMask(mask.view())) << "the outline itself stays whole";
}

} // namespace
} // namespace z3
