/*
 * Checks the accessible trees built for the popups. Menu rows become menu items with row bands, a
 * focus state and actions, and only shown rows are listed. The warning becomes its message label
 * followed by its two push buttons.
 */
#include "core/a11y/PopupAccessibleTree.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

TEST(PopupAccessibleTreeTest, MenuRowsAreItemsInTheirBandsWithTheHoveredOneFocused)
{
    // Ten rows of 28 in a menu window cut to 300 x 200: rows 8..10 are not
    // shown, so they are not listed either.
    const MenuRows rows{200, 28, 10, 300, 200};
    const std::vector<std::string> labels = {"左键", "右键", "中键", "a", "b", "c", "d"};
    const AccessibleTree tree = menuAccessibleTree(labels, rows, 3, 7);
    ASSERT_EQ(tree.size(), 7u);
    EXPECT_EQ(tree[2].name, "中键");
    EXPECT_EQ(tree[2].role, AccessibleRole::MenuItem);
    // The argument 3 focuses tree[2], so that argument counts rows from 1.
    EXPECT_TRUE(tree[2].states.focused);
    EXPECT_FALSE(tree[1].states.focused);
    // The third row's band starts at 2 x 28 = 56 and spans the full 200 width.
    EXPECT_EQ(tree[2].rect, (PixelRect{0, 56, 200, 28}));
    EXPECT_EQ(tree[5].action, AccessibleAction::Press);
    EXPECT_EQ(tree[6].action, AccessibleAction::ShowMenu);
    // An empty MenuRows yields no items, even with labels present.
    EXPECT_TRUE(menuAccessibleTree(labels, MenuRows{}, 1).empty());
}

TEST(PopupAccessibleTreeTest, WarningListsItsMessageAndTwoButtons)
{
    WarningLayout layout;
    layout[0] = {10, 100, 80, 30, "继续"};
    layout[1] = {110, 100, 80, 30, "取消"};
    layout[2] = {10, 10, 280, 60, "只剩这个按键是左键"};
    // Focus 2 marks the second button, which is layout[1] and lands at tree[2] after the message.
    const AccessibleTree tree = warningAccessibleTree(layout, 2);
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0].role, AccessibleRole::Label);
    EXPECT_EQ(tree[0].name, "只剩这个按键是左键");
    EXPECT_EQ(tree[1].name, "继续");
    EXPECT_FALSE(tree[1].states.focused);
    EXPECT_EQ(tree[2].role, AccessibleRole::PushButton);
    EXPECT_TRUE(tree[2].states.focused);
    layout[1] = {};
    // Clearing the second button's entry drops its node, leaving two nodes, and nullopt focuses
    // nothing.
    EXPECT_EQ(warningAccessibleTree(layout, std::nullopt).size(), 2u);
}

} // namespace
} // namespace z3
