/*
 * Computes keyboard focus moves over an accessible tree kept in reading order. moveFocus maps the
 * current focus to an index, then walks the tree with a wrapping step. For Tab and BackTab it
 * accepts tab stops; for the arrow keys it accepts members of the focused group. isTabStop
 * collapses each radio group to one stop.
 */
#include "core/a11y/FocusMoves.h"

#include <algorithm>

namespace z3 {

// A linear search for the first matching ref; the pointer is valid only while the tree is
// unchanged.
const AccessibleNode* findNode(const AccessibleTree& tree, const RegionRef& ref)
{
    const auto it
        = std::find_if(tree.begin(), tree.end(), [&](const AccessibleNode& n) { return n.ref == ref; });
    return it != tree.end() ? &*it : nullptr;
}

bool takesFocus(const AccessibleNode& node)
{
    return node.role != AccessibleRole::Label && !node.states.disabled;
}

namespace {

bool inRadioGroup(const AccessibleNode& node)
{
    return node.group != 0 && node.role == AccessibleRole::RadioButton;
}

// The member of `node`'s radio group that stands for it in the Tab order:
// the checked one, else the first found in the direction of travel.
bool isTabStop(const AccessibleTree& tree, size_t at, bool forward)
{
    const AccessibleNode& node = tree[at];
    if (!takesFocus(node))
        return false;
    if (!inRadioGroup(node))
        return true;
    const auto sameGroup = [&](const AccessibleNode& n) { return n.group == node.group && takesFocus(n); };
    const auto checked = std::find_if(
        tree.begin(), tree.end(), [&](const AccessibleNode& n) { return sameGroup(n) && n.states.checked; });
    if (checked != tree.end())
        return static_cast<size_t>(checked - tree.begin()) == at;
    if (forward)
        return static_cast<size_t>(std::find_if(tree.begin(), tree.end(), sameGroup) - tree.begin()) == at;
    // Backward travel picks the group's last member. With 10 nodes and the member at index 7, the
    // reverse iterator is rbegin()+2, rend() minus it is 8, and less 1 gives 7.
    return static_cast<size_t>(tree.rend() - std::find_if(tree.rbegin(), tree.rend(), sameGroup) - 1) == at;
}

std::optional<size_t> indexOf(const AccessibleTree& tree, const std::optional<RegionRef>& ref)
{
    if (!ref)
        return std::nullopt;
    // A focus whose node is now disabled or a label counts as no focus, so Tab restarts at the
    // page's first stop.
    for (size_t i = 0; i < tree.size(); ++i)
        if (tree[i].ref == *ref && takesFocus(tree[i]))
            return i;
    return std::nullopt;
}

// Steps from `start` (or from outside the list) one way round, wrapping,
// to the first index that `accept` takes.
template <typename Accept>
std::optional<size_t> step(size_t count, std::optional<size_t> start, bool forward, Accept accept)
{
    for (size_t n = 0; n < count; ++n) {
        size_t i = 0;
        if (start)
            i = forward ? (*start + 1 + n) % count : (*start + count - 1 - n) % count;
        else
            i = forward ? n : count - 1 - n;
        if (accept(i))
            return i;
    }
    return std::nullopt;
}

} // namespace

std::optional<RegionRef> moveFocus(
    const AccessibleTree& tree, const std::optional<RegionRef>& from, FocusKey key)
{
    const std::optional<size_t> at = indexOf(tree, from);
    std::optional<size_t> to;
    switch (key) {
    case FocusKey::Tab:
    case FocusKey::BackTab: {
        const bool forward = key == FocusKey::Tab;
        // Non-zero only when leaving a radio group, so all its members are skipped; members of a
        // push-button group stay separate stops.
        const int32_t group = at && inRadioGroup(tree[*at]) ? tree[*at].group : 0;
        to = step(tree.size(), at, forward, [&](size_t i) {
            // Leaving a radio group never lands in it again.
            return (group == 0 || tree[i].group != group) && isTabStop(tree, i, forward);
        });
        if (!to && at)
            to = at; // the only stop of the page
        break;
    }
    case FocusKey::Next:
    case FocusKey::Previous: {
        if (!at)
            return from;
        const int32_t group = tree[*at].group;
        if (group == 0)
            return from;
        to = step(tree.size(), at, key == FocusKey::Next,
            [&](size_t i) { return tree[i].group == group && takesFocus(tree[i]); });
        break;
    }
    case FocusKey::Activate:
    case FocusKey::Escape:
        return from;
    }
    if (!to)
        return std::nullopt;
    return tree[*to].ref;
}

} // namespace z3
