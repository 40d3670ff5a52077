#pragma once

#include "core/geometry/PixelRect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace z3::owner_drawn_menu {

// The look of the program's own popup menus (the tray menu, the event list's
// context menu): fixed measurements and colours that do not depend on the
// toolkit's theme. The widget layer asks these rules for sizes and colours
// and only draws what they say.

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kItemBackground{0, 120, 153};
inline constexpr Rgb kText{255, 255, 255};
inline constexpr Rgb kGradientStart{0, 0, 255};
inline constexpr Rgb kGradientEnd{0, 255, 255};
// The selected item's one-pixel outline, drawn before its gradient.
inline constexpr Rgb kSelectedOutline{0, 0, 0};
inline constexpr Rgb kSeparatorTopLeft{255, 0, 0};
inline constexpr Rgb kSeparatorBottomRight{0, 0, 255};

inline constexpr int kItemHeight = 20;
inline constexpr int kSeparatorHeight = 1;
inline constexpr int kPixelsPerCharacter = 8;
// Text starts this far right of the item's left edge, vertically centred.
inline constexpr int kTextIndent = 10;
// A separator's frame starts this far right of the item's left edge.
inline constexpr int kSeparatorIndent = 25;

enum class ItemKind { Command, Submenu, Separator };

struct ItemSize {
    int width = 0;
    int height = 0;
    bool operator==(const ItemSize&) const = default;
};

// Size of one item: 8 pixels per UTF-16 code unit of its text (trailing
// blanks count) by 20 pixels; a separator is 1 pixel high. Text lengths that
// would overflow the width saturate instead.
ItemSize measureItem(ItemKind kind, size_t textUnits);

struct Fill {
    PixelRect rect;
    Rgb colour;
    bool operator==(const Fill&) const = default;
};

// The selected item, in paint order: its outline, then one line per pixel row
// of the rectangle shrunk by one pixel, coloured from blue towards cyan. Each
// channel steps by (end - start) / rows, truncated toward zero, and wraps
// modulo 256. An item too small to have an inside gets only its outline.
std::vector<Fill> selectedItem(PixelRect item);

// A separator: a three-dimensional frame on the item with its left edge moved
// right by kSeparatorIndent, top and left edges red, bottom and right edges
// blue, in paint order (on a 1-pixel item the blue bottom edge covers the red
// top edge). Nothing else is drawn, so the menu's panel shows around it.
std::vector<Fill> separatorFrame(PixelRect item);

} // namespace z3::owner_drawn_menu
