#include "platform/skin/PixelRectQt.h"

#include <climits>
#include <gtest/gtest.h>

namespace z3 {
namespace {

// Qt keeps inclusive corners in int: rectangles from skin files at the int
// limits must come out clamped, never wrapped around.
TEST(PixelRectQt, ClampsToWhatQRectCanHold)
{
    const struct {
        PixelRect rect;
        QRect expected;
    } cases[] = {
        {{10, 20, 30, 40}, QRect(10, 20, 30, 40)},
        {{INT_MAX, 5, 10, 10}, QRect(INT_MAX, 5, 0, 10)},            // starts at the limit: empty there
        {{INT_MAX - 5, 0, INT_MAX, 1}, QRect(INT_MAX - 5, 0, 5, 1)}, // right edge beyond int
        {{INT_MIN, INT_MIN, 4, 4}, QRect(INT_MIN + 1, INT_MIN + 1, 3, 3)},
        {{7, 8, -5, 3}, QRect(7, 8, 0, 3)}, // negative width: empty at its corner
    };
    for (const auto& c : cases) {
        const QRect rect = toQRect(c.rect);
        EXPECT_EQ(rect, c.expected) << (&c - cases);
        EXPECT_GE(rect.width(), 0) << (&c - cases);
    }
    EXPECT_EQ(toPixelRect(QRect(-3, 4, 50, 60)), (PixelRect{-3, 4, 50, 60}));
}

} // namespace
} // namespace z3
