#include "core/skin/HitRegion.h"

#include <algorithm>
#include <limits>

namespace z3 {
// Hit-tests skin layout regions and hands each rectangle test to PixelRect.
bool HitRegion::contains(int32_t px, int32_t py) const
{
    return rect().contains(px, py);
}

int32_t hitTest(std::span<const HitRegion> layout, int32_t lastIndex, int32_t px, int32_t py)
{
    // Computed in 64 bits so that a lastIndex of INT32_MAX cannot overflow; a negative lastIndex
    // runs no iterations and returns kNoRegion.
    const int64_t end = std::min<int64_t>(int64_t{lastIndex} + 1, static_cast<int64_t>(layout.size()));
    for (int64_t i = 0; i < end; ++i) {
        if (layout[static_cast<size_t>(i)].contains(px, py))
            return static_cast<int32_t>(i);
    }
    return kNoRegion;
}

} // namespace z3
