/*
 * Builds accessible trees for the two popup kinds. A menu's rows become menu items, and the
 * warning becomes its message and two buttons. Both leave out what is not visibly laid out.
 */
#include "core/a11y/PopupAccessibleTree.h"

namespace z3 {

AccessibleTree menuAccessibleTree(
    const std::vector<std::string>& labels, const MenuRows& rows, int32_t hoverRow, int32_t firstSubmenuRow)
{
    AccessibleTree tree;
    if (rows.isEmpty())
        return tree;
    for (int32_t row = 1; row <= rows.rowCount; ++row) {
        const PixelRect band{0, rows.rowTop(row), rows.visibleWidth(), rows.rowHeight};
        // Rows are checked top to bottom. The first row whose band ends below the visible height
        // stops the loop, so every later row is dropped too.
        if (band.y + band.height > rows.visibleHeight())
            break;
        AccessibleNode node;
        node.ref = {RegionLayout::MenuRow, row};
        // A row beyond the labels gets an empty name; with two labels, row 3 is named "".
        node.name = static_cast<size_t>(row - 1) < labels.size() ? labels[static_cast<size_t>(row - 1)] : "";
        node.role = AccessibleRole::MenuItem;
        node.states.focused = row == hoverRow;
        node.action = firstSubmenuRow > 0 && row >= firstSubmenuRow ? AccessibleAction::ShowMenu
                                                                    : AccessibleAction::Press;
        node.rect = band;
        tree.push_back(std::move(node));
    }
    return tree;
}

AccessibleTree warningAccessibleTree(const WarningLayout& layout, std::optional<int> focused)
{
    AccessibleTree tree;
    const auto add = [&](int32_t entry, AccessibleRole role) {
        const HitRegion& r = layout[static_cast<size_t>(entry)];
        if (r.width <= 0 || r.height <= 0)
            return;
        AccessibleNode node;
        node.ref = {RegionLayout::Warning, entry};
        node.name = r.label;
        node.role = role;
        node.action = role == AccessibleRole::PushButton ? AccessibleAction::Press : AccessibleAction::None;
        // `focused` counts buttons from 1 and is compared with entry + 1, so a focus of 1 matches
        // region entry 0.
        node.states.focused = focused && *focused == entry + 1;
        node.rect = {r.x, r.y, r.width, r.height};
        tree.push_back(std::move(node));
    };
    add(warning_region::kMessage, AccessibleRole::Label);
    add(warning_region::kContinue, AccessibleRole::PushButton);
    add(warning_region::kCancel, AccessibleRole::PushButton);
    return tree;
}

} // namespace z3
