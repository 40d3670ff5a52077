#pragma once

#include "core/a11y/AccessibleNode.h"
#include "core/config/ConfigModel.h"
#include "core/skin/SkinLayouts.h"
#include "core/window/PaintPlan.h"

namespace z3 {

// The main window's accessible tree for the shown page, derived from what
// the paint shows: one node per region a click acts on (plus the status
// line), named with the text drawn there or, where the picture carries the
// text, with the user text for it; checked, pressed, disabled and focused as
// drawn. Nodes come in reading order, which is also the keyboard's: the
// profiles, the page tabs, the page's own regions, the profile tools, the
// window buttons, close and apply. Regions of no size (rows the skin lacks)
// have no node.
AccessibleTree windowAccessibleTree(
    const SkinLayouts& layouts, const ConfigModel& model, const WindowViewState& view);

} // namespace z3
