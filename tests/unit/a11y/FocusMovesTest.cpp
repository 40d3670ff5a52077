/*
 * Checks moveFocus, which takes an accessible tree in reading order, the current focus or none,
 * and a key, and returns the new focus or none. kPage mixes two radio groups, one checked and one
 * unchecked with a disabled member, a push-button group, a disabled button, a label and a lone
 * button. The table test walks each key across that page, and the second test covers pages with no
 * stop or only one radio group. Nodes are named by their index in the Main layout through at().
 */
#include "core/a11y/FocusMoves.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

using Role = AccessibleRole;

RegionRef at(int32_t index)
{
    return {RegionLayout::Main, index};
}

// Nodes outside any group use group 0, as the label, the disabled button and the lone button do in
// kPage.
AccessibleNode node(int32_t index, Role role, int32_t group, AccessibleStates states = {})
{
    AccessibleNode n;
    n.ref = at(index);
    n.role = role;
    n.group = group;
    n.states = states;
    return n;
}

// A page in reading order: a radio group with its second member checked,
// a disabled button, two buttons of a push-button group, a label, a radio
// group with nothing checked and a disabled member, a lone button.
const AccessibleTree kPage = {
    node(1, Role::RadioButton, 1),
    node(2, Role::RadioButton, 1, {.checked = true}),
    node(3, Role::RadioButton, 1),
    node(4, Role::PushButton, 0, {.disabled = true}),
    node(5, Role::PushButton, 2),
    node(6, Role::PushButton, 2),
    node(7, Role::Label, 0),
    node(8, Role::RadioButton, 3, {.disabled = true}),
    node(9, Role::RadioButton, 3),
    node(10, Role::RadioButton, 3),
    node(11, Role::PushButton, 0),
};

TEST(FocusMovesTest, KeysMoveTheFocusInReadingOrderAndWithinGroups)
{
    struct Case {
        const char* name;
        std::optional<int32_t> from;
        FocusKey key;
        std::optional<int32_t> expected;
    };
    // For example, Tab from 6 passes label 7 and disabled 8 and lands on 9, because nothing in
    // group 3 is checked. Tab from 2 passes 3 and disabled 4 and lands on 5.
    const Case cases[] = {
        {"first Tab lands on the checked member of the first group", std::nullopt, FocusKey::Tab, 2},
        {"first BackTab lands on the last stop", std::nullopt, FocusKey::BackTab, 11},
        {"Tab leaves a radio group past its other members, skipping the disabled", 2, FocusKey::Tab, 5},
        {"Tab from an unchecked member also leaves the group", 1, FocusKey::Tab, 5},
        {"Tab visits each member of a push-button group", 5, FocusKey::Tab, 6},
        {"Tab skips labels and enters an unchecked radio group at its first enabled member", 6, FocusKey::Tab,
            9},
        {"BackTab enters an unchecked radio group at its last member", 11, FocusKey::BackTab, 10},
        {"Tab wraps from the last stop", 11, FocusKey::Tab, 2},
        {"BackTab wraps from the first stop", 2, FocusKey::BackTab, 11},
        {"BackTab into a radio group lands on its checked member", 5, FocusKey::BackTab, 2},
        {"Next moves within the group", 2, FocusKey::Next, 3},
        {"Next wraps within the group", 3, FocusKey::Next, 1},
        {"Previous wraps within the group past a disabled member", 9, FocusKey::Previous, 10},
        {"arrows keep an ungrouped focus", 11, FocusKey::Next, 11},
        {"arrows without a focus do nothing", std::nullopt, FocusKey::Next, std::nullopt},
        {"a focus no longer on the page starts Tab afresh", 42, FocusKey::Tab, 2},
        {"a disabled focus starts Tab afresh", 4, FocusKey::Tab, 2},
        {"Activate keeps the focus", 6, FocusKey::Activate, 6},
    };
    for (const Case& c : cases) {
        // Optional indexes become optional RegionRefs, so the no-focus cases compare nullopt with
        // nullopt.
        const std::optional<RegionRef> from = c.from ? std::optional(at(*c.from)) : std::nullopt;
        const std::optional<RegionRef> expected = c.expected ? std::optional(at(*c.expected)) : std::nullopt;
        EXPECT_EQ(moveFocus(kPage, from, c.key), expected) << c.name;
    }
}

TEST(FocusMovesTest, PagesWithoutStopsOrWithOneStop)
{
    // An empty page and a page holding only a label both have no stop, so even Tab gives no focus.
    EXPECT_EQ(moveFocus({}, std::nullopt, FocusKey::Tab), std::nullopt);
    EXPECT_EQ(moveFocus({node(7, Role::Label, 0)}, std::nullopt, FocusKey::BackTab), std::nullopt);
    // A page whose only stop is one radio group keeps the focus there.
    const AccessibleTree group = {node(1, Role::RadioButton, 1), node(2, Role::RadioButton, 1)};
    // The focus stays on 2 rather than moving to 1, the group's first member.
    EXPECT_EQ(moveFocus(group, at(2), FocusKey::Tab), at(2));
}

} // namespace
} // namespace z3
