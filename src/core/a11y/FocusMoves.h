#pragma once

#include "core/a11y/AccessibleNode.h"

#include <optional>

namespace z3 {

// The keys the keyboard focus understands, as the window translates them.
enum class FocusKey : uint8_t {
    Tab,      // next stop of the reading order
    BackTab,  // previous stop
    Next,     // Right or Down: next member of the focused group
    Previous, // Left or Up: previous member of the group
    Activate, // Space or Enter: what a click does
    Escape,
};

// Where the focus goes from `from` over the nodes of `tree` (which are in
// reading order). Only enabled nodes that are not labels take the focus.
// Tab and BackTab wrap around the page and visit each ungrouped node and
// each member of a push-button group, but only one member of a radio group
// (the checked one, else the first in the direction of travel). Next and
// Previous wrap within the focused node's group and keep an ungrouped
// focus where it is. Without a focus (or one that is no longer on the
// page) Tab starts at the first stop and BackTab at the last. Nothing when
// the page has no stop. Activate and Escape return `from`.
std::optional<RegionRef> moveFocus(
    const AccessibleTree& tree, const std::optional<RegionRef>& from, FocusKey key);

// Whether a node can carry the focus.
bool takesFocus(const AccessibleNode& node);

} // namespace z3
