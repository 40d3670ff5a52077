/*
 * Builds the default skin's layout tables: the main page's regions and function labels, the colour
 * page, the macro page with its edit and list boxes, and the left-button warning. Each table is
 * built on the first call of its accessor and kept in a function-local static, so every caller
 * shares one object whose reference stays valid for the rest of the program. The rectangles are
 * fixed pixel positions in the 800 x 640 window; only each region's label depends on the language,
 * through the SkinText it holds.
 */
#include "SkinGeometry.h"

namespace z3::skin_builder {

int sliderPosition(int valueCode)
{
    // Rotates the value code by one step: code 1 goes to position 0 (1200), code 4 to position 3
    // (2400), and code 0 wraps to position 4 (3200). It is meant for codes 0..4, which is what the
    // loop below passes.
    return (valueCode + 4) % 5;
}

namespace {

MainGeometry makeMainGeometry()
{
    // The geometry is value-initialised, so any region not assigned below keeps an empty name, an
    // empty rectangle and an empty label.
    MainGeometry g{};
    auto& r = g.regions;
    r[main_region::kSave] = {"save", {24, 356, 136, 34}, skin_text::kSave};
    r[main_region::kStatusLine] = {"status", {24, 590, 470, 30}, {}};
    r[main_region::kStoreLevelAndHide] = {"close", {560, 588, 100, 34}, skin_text::kClose};
    r[main_region::kApply] = {"apply", {672, 588, 108, 34}, skin_text::kApply};
    for (int i = 0; i < 5; ++i) {
        static const char* const names[] = {"profile1", "profile2", "profile3", "profile4", "profile5"};
        // The five profile buttons stack 46 px apart from y 108: profile 5 (i = 4) starts at 292
        // and ends at 330, above the save button at 356.
        r[main_region::kFirstProfile + i]
            = {names[i], {24, 108 + i * 46, 136, 38}, skin_text::kProfiles[static_cast<size_t>(i)]};
    }
    r[main_region::kMainTab] = {"tab_buttons", {196, 66, 128, 36}, skin_text::kButtonsTab};
    r[main_region::kAdvancedTab] = {"tab_macros", {332, 66, 128, 36}, skin_text::kMacrosTab};
    r[main_region::kColourTab] = {"tab_lighting", {468, 66, 128, 36}, skin_text::kLightingTab};
    r[main_region::kMinimise] = {"minimise", {712, 14, 32, 26}, {}};
    r[main_region::kHideToTray] = {"to_tray", {748, 14, 32, 26}, {}};
    r[main_region::kImportProfile] = {"import", {24, 396, 136, 34}, skin_text::kImportProfile};
    r[main_region::kExportProfile] = {"export", {24, 436, 136, 34}, skin_text::kExportProfile};
    r[main_region::kReset] = {"reset", {24, 476, 136, 34}, skin_text::kReset};

    // Button labels beside the mouse: left button and the two side buttons
    // on the left, right button, wheel click and DPI button on the right.
    r[main_region::kFirstButton + 0] = {"button1", {196, 150, 156, 34}, {}};
    r[main_region::kFirstButton + 1] = {"button2", {620, 150, 156, 34}, {}};
    r[main_region::kFirstButton + 2] = {"button3", {620, 210, 156, 34}, {}};
    r[main_region::kFirstButton + 3] = {"button4", {196, 210, 156, 34}, {}};
    r[main_region::kFirstButton + 4] = {"button5", {196, 270, 156, 34}, {}};
    r[main_region::kFirstButton + 5] = {"button6", {620, 270, 156, 34}, {}};
    r[23] = {"buttons_title", {198, 114, 80, 24}, skin_text::kButtonsTitle};
    r[24] = {"dpi_title", {198, 346, 72, 24}, skin_text::kDpiTitle};
    r[25] = {"enable_header", {660, 374, 100, 20}, skin_text::kEnableHeader};
    r[26] = {"stage_header", {196, 374, 96, 20}, skin_text::kStageHeader};
    for (int s = 0; s < 4; ++s) {
        static const char* const toggles[] = {"enable1", "enable2", "enable3", "enable4"};
        static const char* const stages[] = {"stage1", "stage2", "stage3", "stage4"};
        static const char* const lights[] = {"active1", "active2", "active3", "active4"};
        // Rows sit 34 px apart starting at 398, so stage 3 (s = 3) is at y 500; each row is as
        // high as the slider, 28 px.
        const int y = kStageRowTop + s * kStageRowPitch;
        r[main_region::kFirstStageToggle + s] = {toggles[s], {660, y, 100, kSliderHeight}, {}};
        r[main_region::kFirstStageSelect + s] = {stages[s], {220, y, 72, kSliderHeight}, {}};
        // The 14 px indicator sits 7 px down the 28 px row, which leaves 7 px above and below it.
        r[main_region::kFirstLevelIndicator + s] = {lights[s], {200, y + 7, 14, 14}, {}};
        for (int v = 0; v < 5; ++v) {
            static const char* const values[]
                = {"dpi_value0", "dpi_value1", "dpi_value2", "dpi_value3", "dpi_value4"};
            // The five value regions of a stage are laid out in slider order, not code order: for
            // s = 0 and v = 0, position 4 puts the region at x 304 + 4 * 64 = 560, 64 px wide.
            r[main_region::kFirstStageValue + 5 * s + v] = {values[v],
                {kSliderLeft + sliderPosition(v) * kSliderStep, y, kSliderStep, kSliderHeight}, {}};
        }
    }
    r[31] = {"wheel_title", {196, 538, 96, 28}, skin_text::kWheelTitle};
    r[main_region::kWheelOff] = {"wheel_normal", {304, 538, 120, 28}, skin_text::kWheelNormal};
    r[main_region::kWheelOn] = {"wheel_reversed", {432, 538, 120, 28}, skin_text::kWheelReversed};
    r[34] = {"buttons_hint", {630, 114, 146, 24}, skin_text::kButtonsHint};
    r[35] = {"dpi_hint", {592, 346, 184, 24}, skin_text::kDpiHint};
    r[36] = {"unused", {0, 0, 0, 0}, {}};
    // The mouse illustration's button indicators: left, right, wheel, two
    // side buttons, DPI button.
    r[kButtonIndicatorBase + 0] = {"led_button1", {448, 168, 14, 14}, {}};
    r[kButtonIndicatorBase + 1] = {"led_button2", {510, 168, 14, 14}, {}};
    r[kButtonIndicatorBase + 2] = {"led_button3", {479, 146, 14, 14}, {}};
    r[kButtonIndicatorBase + 3] = {"led_button4", {414, 222, 14, 14}, {}};
    r[kButtonIndicatorBase + 4] = {"led_button5", {414, 258, 14, 14}, {}};
    r[kButtonIndicatorBase + 5] = {"led_button6", {479, 200, 14, 14}, {}};
    // Each of these indices gets a named row with an empty rectangle.
    for (int i : {37, 38, 39, 40, 75, 76, 77, 78, 79})
        r[i] = {"unused", {0, 0, 0, 0}, {}};

    // The main geometry carries its own copy of the 55-entry function label table.
    g.functionLabels = functionLabelTexts();
    return g;
}

std::array<RegionSpec, colour_region::kCount> makeColourGeometry()
{
    // Entries follow colour_region index order; each one pairs a layout name and a rectangle with
    // the label drawn in it.
    return {{
        {"mode_slow_blink", {196, 148, 220, 40}, skin_text::kSlowBlink},
        {"mode_fast_blink", {196, 198, 220, 40}, skin_text::kFastBlink},
        {"mode_steady", {196, 248, 220, 40}, skin_text::kSteady},
        {"mode_off", {196, 298, 220, 40}, skin_text::kLightOff},
        {"modes_title", {196, 114, 220, 24}, skin_text::kModesTitle},
        {"preview_title", {440, 114, 336, 24}, skin_text::kPreviewTitle},
        {"dpi_title", {196, 360, 220, 24}, skin_text::kCurrentDpiTitle},
        {"colours_title", {196, 452, 220, 24}, skin_text::kStageColoursTitle},
        {"preview_hint", {440, 484, 336, 24}, skin_text::kPreviewHint},
        {"dpi_value", {196, 388, 220, 48}, {}},
        {"apply_hint", {440, 512, 336, 24}, skin_text::kApplyHint},
        {"preview", {440, 146, 336, 330}, {}},
    }};
}

AdvancedGeometry makeAdvancedGeometry()
{
    AdvancedGeometry g{};
    g.regions = {{
        {"import", {272, 484, 68, 32}, skin_text::kImportMacros},
        {"export", {348, 484, 68, 32}, skin_text::kExportMacros},
        {"create", {352, 144, 64, 34}, skin_text::kNewMacro},
        {"delete", {196, 484, 68, 32}, skin_text::kDeleteMacro},
        {"record", {646, 144, 130, 34}, skin_text::kRecord},
        {"set_repeat", {688, 484, 88, 32}, skin_text::kSetRepeats},
        {"repeat", {440, 484, 84, 32}, skin_text::kLoop},
        {"macros_title", {196, 114, 220, 24}, skin_text::kMacrosTitle},
        {"events_title", {440, 114, 180, 24}, skin_text::kEventsTitle},
        {"repeat_title", {532, 484, 70, 32}, skin_text::kRepeatsTitle},
        {"presses", {440, 144, 64, 34}, {}},
        {"releases", {512, 144, 64, 34}, {}},
        {"events_hint", {440, 524, 336, 24}, skin_text::kEventsHint},
        {"name_hint", {196, 524, 220, 24}, skin_text::kNameHint},
    }};
    // The repeat count, macro name, macro list and event list boxes are kept apart from the region
    // table.
    g.repeatEdit = {612, 488, 64, 24};
    g.nameEdit = {202, 150, 138, 22};
    g.macroList = {200, 190, 212, 280};
    g.eventList = {444, 190, 328, 280};
    return g;
}

} // namespace

const MainGeometry& mainGeometry()
{
    // Initialised on the first call only; later calls return the same object.
    static const MainGeometry geometry = makeMainGeometry();
    return geometry;
}

const std::array<RegionSpec, colour_region::kCount>& colourGeometry()
{
    static const auto geometry = makeColourGeometry();
    return geometry;
}

const AdvancedGeometry& advancedGeometry()
{
    static const AdvancedGeometry geometry = makeAdvancedGeometry();
    return geometry;
}

const std::array<RegionSpec, warning_region::kCount>& warningGeometry()
{
    // The order follows warning_region: the two buttons first, then the message.
    static const std::array<RegionSpec, warning_region::kCount> geometry = {{
        {"continue", {46, 118, 116, 36}, skin_text::kContinue},
        {"cancel", {178, 118, 116, 36}, skin_text::kCancel},
        {"message", {20, 56, 300, 44}, skin_text::kOnlyLeftButton},
    }};
    return geometry;
}

} // namespace z3::skin_builder
