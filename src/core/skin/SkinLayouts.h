#pragma once

#include "core/macro/MacroPageControl.h"
#include "core/skin/HitRegion.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace z3 {

// The layout sets a skin gives the main window and its popups. Missing rows
// leave a region at 0, 0, 0, 0 with an empty label (never hit, draws nothing).
// The regions' roles are in LayoutRegions.h.
using MainLayout = std::array<HitRegion, main_region::kCount>;         // skin_main.ini BUTTONPOS 0..79
using ColourLayout = std::array<HitRegion, colour_region::kCount>;     // skin_color.ini BUTTONPOS 0..11
using AdvancedLayout = std::array<HitRegion, advanced_region::kCount>; // skin_advance.ini BUTTONPOS 0..13
using WarningLayout = std::array<HitRegion, warning_region::kCount>;   // LBWarning.ini BUTTONPOS 0..2

// Label per button function code 0..54 (skin_main.ini FUN_STRING 1..54;
// code 0 has no key and stays empty).
using FunctionLabels = std::array<std::string, 55>;

// Window control id of each macro page control (indexed by MacroPageControl).
inline constexpr std::array<int32_t, kMacroPageControlCount> kPageControlIds = {10004, 10000, 10001, 10002};

struct PageControlRects {
    std::array<PixelRect, kMacroPageControlCount> rects{};

    const PixelRect& operator[](MacroPageControl control) const
    {
        return rects[static_cast<size_t>(control)];
    }
    PixelRect& operator[](MacroPageControl control) { return rects[static_cast<size_t>(control)]; }
};

// Everything the main window's start-up reads from the layout files.
struct SkinLayouts {
    MainLayout main{};
    ColourLayout colour{};
    AdvancedLayout advanced{};
    FunctionLabels functionLabels{};
    PageControlRects controls{};
    WarningLayout warning{};
};

} // namespace z3
