/*
 * Decides whether a skin's layout and main pictures can serve the main window, checking only sizes
 * and flags that start-up has already decoded.
 */
#include "core/skin/SkinCheck.h"

#include <algorithm>

namespace z3 {

bool layoutServes(std::span<const HitRegion> layout)
{
    return std::any_of(layout.begin(), layout.end(),
        [](const HitRegion& region) { return region.width > 0 && region.height > 0; });
}

bool picturesServe(const MainPictures& pictures)
{
    if (pictures.normalWidth <= 0 || pictures.normalHeight <= 0)
        return false;
    // An undecoded mask is not a failure; only a mask that decoded must match the normal picture's
    // size and have an inside pixel.
    if (!pictures.maskDecoded)
        return true;
    return pictures.maskWidth == pictures.normalWidth && pictures.maskHeight == pictures.normalHeight
        && pictures.maskHasInside;
}

} // namespace z3
