#pragma once

#include <cstdint>

namespace z3 {

enum class Page : uint8_t; // the window's pages, core/config/ConfigModel.h

// The roles of the regions (BUTTONPOS rows) of the layout files, the one
// place that numbers them for the window, the menus, the configuration rules
// and the skin builder.

// skin_main.ini. Regions 0..16 are shared by all three pages; the rest of
// the main layout belongs to the main page.
namespace main_region {
inline constexpr int32_t kSave = 0;
inline constexpr int32_t kStatusLine = 1;
inline constexpr int32_t kStoreLevelAndHide = 2;
inline constexpr int32_t kApply = 3;
inline constexpr int32_t kFirstProfile = 4; // 4..8: profiles 1..5
inline constexpr int32_t kLastProfile = 8;
inline constexpr int32_t kMainTab = 9;
inline constexpr int32_t kAdvancedTab = 10;
inline constexpr int32_t kColourTab = 11;
inline constexpr int32_t kMinimise = 12;
inline constexpr int32_t kHideToTray = 13;
inline constexpr int32_t kImportProfile = 14;
inline constexpr int32_t kExportProfile = 15;
inline constexpr int32_t kReset = 16;
inline constexpr int32_t kLastShared = 16;
inline constexpr int32_t kFirstButton = 17; // 17..22: buttons 1..6
inline constexpr int32_t kLastButton = 22;
inline constexpr int32_t kFirstStageToggle = 27; // 27..30: enable flag of stage 1..4
inline constexpr int32_t kLastStageToggle = 30;
inline constexpr int32_t kWheelOff = 32;
inline constexpr int32_t kWheelOn = 33;
inline constexpr int32_t kLastLabelled = 36;     // labels are drawn for 0..36
inline constexpr int32_t kFirstStageSelect = 41; // 41..44: make stage 1..4 active
inline constexpr int32_t kLastStageSelect = 44;
inline constexpr int32_t kFirstStageValue = 45; // 45..64: slider positions, 5 per stage
inline constexpr int32_t kLastStageValue = 64;
inline constexpr int32_t kLastHitOnMainPage = 64;
inline constexpr int32_t kFirstLevelIndicator = 65; // 65 + active stage (0..3)
inline constexpr int32_t kPromptIndicatorBase = 68; // 68 + prompt button (1..6)
inline constexpr int32_t kCount = 80;

// The tab region of a page: the tabs follow the pages' order.
constexpr int32_t tabOf(Page page)
{
    return kMainTab + static_cast<int32_t>(page);
}
} // namespace main_region

// skin_color.ini.
namespace colour_region {
inline constexpr int32_t kFirstLedMode = 0; // 0..3: LED mode 0..3
inline constexpr int32_t kLastLedMode = 3;
inline constexpr int32_t kLastHit = 3;
inline constexpr int32_t kDpiText = 9;
inline constexpr int32_t kLedPreview = 11;
inline constexpr int32_t kLabelCount = 11; // labels of 0..10
inline constexpr int32_t kCount = 12;
} // namespace colour_region

// skin_advance.ini.
namespace advanced_region {
inline constexpr int32_t kImportMacros = 0;
inline constexpr int32_t kExportMacros = 1;
inline constexpr int32_t kNewMacro = 2;
inline constexpr int32_t kDeleteMacro = 3;
inline constexpr int32_t kRecord = 4;
inline constexpr int32_t kRepeatCount = 5;
inline constexpr int32_t kRepeat = 6;
inline constexpr int32_t kLastHit = 6;
inline constexpr int32_t kMacroListTitle = 7;
inline constexpr int32_t kEventListTitle = 8;
inline constexpr int32_t kRepeatCountTitle = 9;
inline constexpr int32_t kPressCount = 10;
inline constexpr int32_t kReleaseCount = 11;
inline constexpr int32_t kLabelCount = 14;
inline constexpr int32_t kCount = 14;
} // namespace advanced_region

// LBWarning.ini.
namespace warning_region {
inline constexpr int32_t kContinue = 0;
inline constexpr int32_t kCancel = 1;
inline constexpr int32_t kMessage = 2;
inline constexpr int32_t kCount = 3;
} // namespace warning_region

// What a hit test returns when no region contains the point.
inline constexpr int32_t kNoRegion = 255;

} // namespace z3
