/*
 * Checks that PixelRect's right and bottom edges, emptiness and containment hold at the int32
 * limits, where x plus width must be computed in 64 bits to avoid overflow. It also checks that
 * fromEdges clamps out-of-range edges to int32 and gives an empty rect when the edges are
 * reversed.
 */
#include "core/geometry/PixelRect.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace z3 {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(PixelRect, EdgesAndContainsHoldAtTheInt32Limits)
{
    const struct {
        PixelRect rect;
        int64_t right;
        int64_t bottom;
        bool empty;
        int64_t px, py;
        bool inside;
    } cases[] = {
        {{10, 20, 30, 40}, 40, 60, false, 39, 59, true},
        {{10, 20, 30, 40}, 40, 60, false, 40, 59, false}, // right edge is exclusive
        {{10, 20, 30, 40}, 40, 60, false, 10, 19, false},
        {{kMax, kMax, kMax, kMax}, int64_t{kMax} * 2, int64_t{kMax} * 2, false, kMax, kMax, true},
        {{kMax, 0, 5, 1}, int64_t{kMax} + 5, 1, false, int64_t{kMax} + 4, 0, true},
        {{kMin, kMin, 1, 1}, int64_t{kMin} + 1, int64_t{kMin} + 1, false, kMin, kMin, true},
        {{kMin, 0, -5, 3}, int64_t{kMin} - 5, 3, true, kMin, 0, false}, // negative width
        {{0, 0, 5, 0}, 5, 0, true, 0, 0, false},                        // no height
    };
    for (const auto& c : cases) {
        // The row's index, printed with each failure so the failing case can be found.
        const auto at = &c - cases;
        EXPECT_EQ(c.rect.right(), c.right) << at;
        EXPECT_EQ(c.rect.bottom(), c.bottom) << at;
        EXPECT_EQ(c.rect.isEmpty(), c.empty) << at;
        // The point is 64-bit: the kMax row with width 5 asks about kMax + 4, which only a 64-bit
        // coordinate can hold.
        EXPECT_EQ(c.rect.contains(c.px, c.py), c.inside) << at;
    }
}

TEST(PixelRect, FromEdgesSaturatesAndKeepsReversedEdgesEmpty)
{
    EXPECT_EQ(PixelRect::fromEdges(10, 20, 40, 60), (PixelRect{10, 20, 30, 40}));
    EXPECT_EQ(PixelRect::fromEdges(kMin, kMin, kMax, kMax), (PixelRect{kMin, kMin, kMax, kMax}));
    // Edges 9 past each limit clamp to kMin and kMax instead of wrapping.
    EXPECT_EQ(
        PixelRect::fromEdges(int64_t{kMin} - 9, 0, int64_t{kMax} + 9, 1), (PixelRect{kMin, 0, kMax, 1}));
    // Reversed edges give an empty rect, not one of negative size.
    EXPECT_TRUE(PixelRect::fromEdges(40, 0, 10, 5).isEmpty());
    EXPECT_TRUE(PixelRect::fromEdges(kMax, 0, kMin, 5).isEmpty());
}

} // namespace
} // namespace z3
