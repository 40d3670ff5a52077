/*
 * Computes screen positions for popups and top-level windows from a requested position, a size and
 * the available screen area. placePopup treats the two axes separately: along the axis of the
 * popup's side, placeAlong tries the preferred position, then the position flipped before the
 * anchor, then pushes the roomier of the two inside; across that axis, pushInside only clamps. All
 * arithmetic runs on 64-bit Span values and is narrowed back to int32 at the end, so out-of-range
 * results saturate instead of wrapping.
 */
#include "core/popups/PopupPlacement.h"

#include <algorithm>
#include <limits>

namespace z3 {
namespace {

// One axis of the problem, in 64 bits: screen coordinates plus sizes from
// skin pictures may pass the int32 range.
struct Span {
    int64_t start = 0;
    int64_t size = 0;
    int64_t end() const { return start + size; }
};

bool fits(int64_t start, int64_t size, const Span& area)
{
    return start >= area.start && start + size <= area.end();
}

// Moves a span just inside the area; a larger one starts at the area's start.
int64_t pushInside(int64_t start, int64_t size, const Span& area)
{
    // A span at least as large as the area fits nowhere, so starting it at the area's start keeps
    // its top or left edge visible. Otherwise it is clamped: with area 0..1000 and size 300, a
    // start of 900 becomes 700.
    if (size >= area.size)
        return area.start;
    return std::clamp(start, area.start, area.end() - size);
}

int64_t placeAlong(int64_t preferred, int64_t size, const Span& anchor, const Span& area)
{
    if (fits(preferred, size, area))
        return preferred;
    // The flipped position ends exactly at the anchor's start, so the popup sits just above or
    // left of the anchor.
    const int64_t flipped = anchor.start - size;
    if (fits(flipped, size, area))
        return flipped;
    // Neither side fits here. For example, with area 0..500, anchor 200..220, size 400 and
    // preferred 220, flipped is -180, room after is 280 and room before is 200, so 220 is kept and
    // pushed in to 100. A tie goes to the preferred side.
    const int64_t roomAfter = area.end() - anchor.end();
    const int64_t roomBefore = anchor.start - area.start;
    return pushInside(roomAfter >= roomBefore ? preferred : flipped, size, area);
}

// Saturates to the int32 range, so a sum past INT32_MAX becomes INT32_MAX.
int32_t narrow(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

Span horizontal(const PixelRect& r)
{
    // A negative width in the rect counts as 0.
    return {r.x, std::max<int64_t>(r.width, 0)};
}

Span vertical(const PixelRect& r)
{
    return {r.y, std::max<int64_t>(r.height, 0)};
}

} // namespace

PixelPoint placePopup(const PopupRequest& request, const PixelRect& area)
{
    if (area.isEmpty())
        return request.preferred;
    // Negative requested sizes count as 0, so such a popup is only kept inside the area as a
    // point.
    const int64_t width = std::max(request.width, 0);
    const int64_t height = std::max(request.height, 0);
    if (request.side == PopupSide::Below)
        return {narrow(pushInside(request.preferred.x, width, horizontal(area))),
            narrow(placeAlong(request.preferred.y, height, vertical(request.anchor), vertical(area)))};
    return {narrow(placeAlong(request.preferred.x, width, horizontal(request.anchor), horizontal(area))),
        narrow(pushInside(request.preferred.y, height, vertical(area)))};
}

PixelPoint keepInside(const PixelRect& window, const PixelRect& area)
{
    if (area.isEmpty())
        return {window.x, window.y};
    return {narrow(pushInside(window.x, std::max(window.width, 0), horizontal(area))),
        narrow(pushInside(window.y, std::max(window.height, 0), vertical(area)))};
}

} // namespace z3
