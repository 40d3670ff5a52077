/*
 * Returns the window outline minus the rectangles of the name edit, event list and macro list; the
 * repeat-count edit stays inside the region.
 */
#include "core/skin/RepaintRegion.h"

namespace z3 {

WindowRegion makeRepaintRegion(const WindowRegion& outline, const PageControlRects& controls)
{
    WindowRegion region = outline;
    for (const MacroPageControl control :
        {MacroPageControl::NameEdit, MacroPageControl::EventList, MacroPageControl::MacroList})
        region.subtract(controls[control]);
    return region;
}

} // namespace z3
