#pragma once

#include "core/geometry/PixelRect.h"

#include <cstdint>

namespace z3 {

// The side of its anchor a popup opens on; it flips to the opposite side
// when it does not fit there.
enum class PopupSide {
    Below, // under the anchor, flipping above it
    Right, // beside the anchor's right edge, flipping to its left edge
};

// A popup that opens beside an anchor (a clicked region, the menu that
// opened it), in screen pixels. `preferred` is where the popup's layout puts
// its top-left corner, normally just past the anchor on `side`.
struct PopupRequest {
    PixelRect anchor;
    PixelPoint preferred;
    int32_t width = 0;
    int32_t height = 0;
    PopupSide side = PopupSide::Below;
};

// Where a popup's top-left corner goes so that the whole popup lies inside
// `area` (the available area of the screen it opens on):
// - along its side's axis (vertical for Below, horizontal for Right) the
//   preferred position is kept when it fits; otherwise the popup flips to
//   the other side of the anchor (above it, left of it) when it fits there;
//   when neither fits, it takes the side with more room and is pushed
//   inside the area, covering part of the anchor;
// - across that axis it moves just enough to fit.
// A popup larger than the area along an axis starts at the area's top or
// left edge. An empty area (no screen known) keeps the preferred position.
PixelPoint placePopup(const PopupRequest& request, const PixelRect& area);

// Where a top-level window goes so that as much of it as fits is inside
// `area`: its own position when it is wholly inside, else moved just
// enough; a window larger than the area starts at its top-left corner, so
// that its title and drag area stay reachable.
PixelPoint keepInside(const PixelRect& window, const PixelRect& area);

} // namespace z3
