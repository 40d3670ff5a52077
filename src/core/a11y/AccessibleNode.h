#pragma once

#include "core/popups/PopupPlacement.h"

#include <cstdint>
#include <string>
#include <vector>

namespace z3 {

// What assistive technology is told an element is.
enum class AccessibleRole : uint8_t {
    PushButton,
    RadioButton,
    CheckBox,
    Label,
    List,
    EditableText,
    Menu,
    MenuItem,
    Dialog,
};

// The element's default action; every one of them does what a click on the
// element does.
enum class AccessibleAction : uint8_t { None, Press, Toggle, ShowMenu };

struct AccessibleStates {
    bool checked = false;  // the chosen profile, the shown page, an enabled stage, ...
    bool pressed = false;  // drawn pressed (the pointer holds it down)
    bool disabled = false; // drawn, but a click does nothing now
    bool focused = false;  // carries the keyboard focus ring
    bool operator==(const AccessibleStates&) const = default;
};

// The layout a region belongs to; `Control` numbers the macro page's child
// controls (MacroPageControl), `MenuRow` the rows 1.. of a popup menu,
// `Warning` the entries of the warning layout.
enum class RegionLayout : uint8_t { Main, Colour, Advanced, Control, MenuRow, Warning };

struct RegionRef {
    RegionLayout layout = RegionLayout::Main;
    int32_t index = 0;
    bool operator==(const RegionRef&) const = default;
};

// One element of an accessible tree: a region of the window (or a row of a
// menu) with what the user sees there.
struct AccessibleNode {
    RegionRef ref;
    std::string name; // UTF-8, the text shown there
    AccessibleRole role = AccessibleRole::PushButton;
    AccessibleStates states;
    AccessibleAction action = AccessibleAction::Press;
    PixelRect rect; // window pixels
    // Elements sharing a non-zero group are moved among with the arrow
    // keys; a radio group is one stop of the Tab order (its checked member).
    int32_t group = 0;
    bool operator==(const AccessibleNode&) const = default;
};

using AccessibleTree = std::vector<AccessibleNode>;

// Finds the node of a region, or null.
const AccessibleNode* findNode(const AccessibleTree& tree, const RegionRef& ref);

} // namespace z3
