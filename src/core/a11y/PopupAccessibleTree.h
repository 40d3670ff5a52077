#pragma once

#include "core/a11y/AccessibleNode.h"
#include "core/popups/MenuRows.h"
#include "core/skin/SkinLayouts.h"

#include <optional>
#include <string>
#include <vector>

namespace z3 {

// A popup menu's rows as menu items named with their labels, in the bands
// the window shows (rows cut off by the window's size are left out); the
// hovered row has the focus. Rows from `firstSubmenuRow` on (0: none) open
// another menu.
AccessibleTree menuAccessibleTree(const std::vector<std::string>& labels, const MenuRows& rows,
    int32_t hoverRow, int32_t firstSubmenuRow = 0);

// The left-button warning: its message, then its two buttons; `focused` is
// the keyboard's button (1 or 2), if any.
AccessibleTree warningAccessibleTree(const WarningLayout& layout, std::optional<int> focused);

} // namespace z3
