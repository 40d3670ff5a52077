/*
 * Tests check placePopup, which picks a popup's top-left inside a work area, and keepInside, which
 * moves a window into an area. A PopupRequest carries the anchor rectangle, the preferred corner,
 * the popup size and the side it prefers. The expected points are traced by hand through the flips
 * and shifts below. An empty area means no screen is known, and the preferred place is kept.
 */
#include "core/popups/PopupPlacement.h"

#include <gtest/gtest.h>
#include <limits>

namespace z3 {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr PixelRect kScreen{0, 0, 1280, 900};

// A function menu (200 x 281) under a button region 156 x 34 whose
// top-left corner is (x, y): it prefers the region's bottom-left corner.
PopupRequest menuUnder(int32_t x, int32_t y)
{
    // The preferred corner is the region's bottom-left, y + 34.
    return {{x, y, 156, 34}, {x, y + 34}, 200, 281, PopupSide::Below};
}

// An advanced menu (220 x 241) beside a function menu 200 x 281 at (x, y),
// `rowOffset` below the menu's top.
PopupRequest advancedBeside(int32_t x, int32_t y, int32_t rowOffset)
{
    // The preferred corner is on the function menu's right edge, rowOffset below its top.
    return {{x, y, 200, 281}, {x + 200, y + rowOffset}, 220, 241, PopupSide::Right};
}

struct PlacementCase {
    const char* name;
    PopupRequest request;
    PixelRect area;
    PixelPoint expected;
};

TEST(PopupPlacement, KeepsThePreferredPlaceThatFitsAndFlipsOrShiftsOneThatDoesNot)
{
    // Traced: at x 1100, 1100 + 200 > 1280, so x moves to 1080. At y 700, 734 + 281 > 900, so the
    // menu flips to 700 - 281 = 419. Under the strut, the area spans 40..560: below leaves 256 and
    // above 230, so it goes below and is pushed to 560 - 281 = 279. In the area 500 high, below
    // leaves 266 against 200 above, so it is pushed to 500 - 281 = 219.
    const PlacementCase cases[] = {
        {"menu fits under its button", menuUnder(196, 150), kScreen, {196, 184}},
        {"menu touching the right and bottom edges still fits", menuUnder(1080, 585), kScreen, {1080, 619}},
        {"menu past the right edge moves left", menuUnder(1100, 150), kScreen, {1080, 184}},
        {"menu past the bottom flips above its button", menuUnder(400, 700), kScreen, {400, 419}},
        {"menu past the bottom-right corner", menuUnder(1200, 800), kScreen, {1080, 519}},
        {"menu left of the screen moves right", menuUnder(-50, 100), kScreen, {0, 134}},
        {"a panel's strut at the top: the flip would cross it", menuUnder(400, 270), {0, 40, 1280, 520},
            {400, 279}},
        {"no room either side: the roomier side, pushed in", menuUnder(400, 200), {0, 0, 1280, 500},
            {400, 219}},
        {"menu larger than the area starts at its corner", menuUnder(50, 50), {10, 20, 150, 200}, {10, 20}},
        {"no screen known: the preferred place", menuUnder(1200, 800), {}, {1200, 834}},

        {"advanced menu fits beside the menu", advancedBeside(196, 184, 56), kScreen, {396, 240}},
        {"advanced menu past the right edge flips left", advancedBeside(1080, 184, 56), kScreen, {860, 240}},
        {"advanced menu past the bottom moves up", advancedBeside(500, 600, 100), kScreen, {700, 659}},
        {"advanced menu above the top moves down", advancedBeside(500, 10, -28), kScreen, {700, 0}},
        {"advanced menu on a second screen", advancedBeside(2900, 184, 56), {1280, 0, 1920, 1080},
            {2680, 240}},
        {"no room either side: a tie keeps the preferred side", advancedBeside(150, 100, 0), {0, 0, 500, 900},
            {280, 100}},
        {"no room either side: the left has more", advancedBeside(190, 100, 0), {0, 0, 400, 900}, {0, 100}},
        {"coordinates near the int32 limit stay inside",
            {{kMax - 100, kMax - 100, 200, 281}, {kMax, kMax}, 220, 241, PopupSide::Right}, kScreen,
            {1060, 659}},
    };
    // The message recomputes the placement to show what came back.
    for (const auto& c : cases)
        EXPECT_EQ(placePopup(c.request, c.area), c.expected)
            << c.name << ": got " << placePopup(c.request, c.area).x << ","
            << placePopup(c.request, c.area).y;
}

struct WindowCase {
    const char* name;
    PixelRect window;
    PixelRect area;
    PixelPoint expected;
};

TEST(PopupPlacement, KeepInsideMovesAWindowOnlyAsFarAsNeeded)
{
    // Past the bottom-right corner the window moves to 1280 - 800 = 480 and 900 - 640 = 260. A
    // window 640 high in a 600 area goes to y 0, so its top stays visible.
    const WindowCase cases[] = {
        {"inside stays", {240, 130, 800, 640}, kScreen, {240, 130}},
        {"past the bottom-right corner", {700, 500, 800, 640}, kScreen, {480, 260}},
        {"past the top-left corner", {-100, -50, 800, 640}, kScreen, {0, 0}},
        {"under a top panel", {0, 0, 800, 640}, {0, 32, 1280, 868}, {0, 32}},
        {"taller than the screen: its top shows", {100, 100, 800, 640}, {0, 0, 1024, 600}, {100, 0}},
        {"no screen known", {-100, -50, 800, 640}, {}, {-100, -50}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keepInside(c.window, c.area), c.expected) << c.name;
}

} // namespace
} // namespace z3
