#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace z3 {

// A rectangle in pixels: x, y, width, height, with right and bottom
// exclusive. A width or height of 0 or less makes it empty. The edges are
// computed in 64 bits, so rectangles read from skin files with values near
// the int32 limits neither overflow nor wrap around.
struct PixelRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    // The rectangle between two pairs of edges; a reversed pair gives an
    // empty rectangle, and values beyond the int32 range saturate.
    static constexpr PixelRect fromEdges(int64_t left, int64_t top, int64_t right, int64_t bottom)
    {
        const int32_t x = saturated(left);
        const int32_t y = saturated(top);
        return {x, y, saturated(right - x), saturated(bottom - y)};
    }

    constexpr int64_t right() const { return int64_t{x} + width; }
    constexpr int64_t bottom() const { return int64_t{y} + height; }
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    constexpr bool contains(int64_t px, int64_t py) const
    {
        return px >= x && px < right() && py >= y && py < bottom();
    }
    bool operator==(const PixelRect&) const = default;

private:
    static constexpr int32_t saturated(int64_t value)
    {
        return static_cast<int32_t>(std::clamp<int64_t>(
            value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    }
};

struct PixelPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const PixelPoint&) const = default;
};

} // namespace z3
