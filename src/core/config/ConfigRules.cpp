/*
 * The model's edit rules are free functions that write the ConfigModel fields directly. The
 * static_asserts tie the region ranges of the main layout to the model's counts, so a change to
 * either one fails to compile. pressDpiRegion sends a pressed region to the toggle, select or
 * value edit, and the text functions turn stored codes into what the window shows.
 */
#include "core/config/ConfigRules.h"

#include "core/config/FunctionCodes.h"
#include "core/text/UserTexts.h"

#include <algorithm>

namespace z3 {

// The main layout has one region per button, stage and slider position.
static_assert(main_region::kLastButton - main_region::kFirstButton + 1 == kButtonCount);
static_assert(main_region::kLastProfile - main_region::kFirstProfile + 1 == kProfileCount);
static_assert(main_region::kLastStageToggle - main_region::kFirstStageToggle + 1 == kStageCount);
static_assert(main_region::kLastStageSelect - main_region::kFirstStageSelect + 1 == kStageCount);
static_assert(
    main_region::kLastStageValue - main_region::kFirstStageValue + 1 == kStageCount * kStageValueCount);
static_assert(main_region::kPromptIndicatorBase + kButtonCount < main_region::kCount);

int activeStage(const ConfigModel& model)
{
    // Example: a dpiLevel of 7 clamps to 3 and gives stage 4; a dpiLevel of -2 gives stage 1.
    return std::clamp<int32_t>(model.dpiLevel, 0, kStageCount - 1) + 1;
}

int32_t dpiStageRegion(int stage, int value)
{
    // Example: stage 2 with value 3 gives 45 + 5 + 3 = 53.
    return main_region::kFirstStageValue + kStageValueCount * (stage - 1) + value;
}

void applyLeftButtonRule(ConfigModel& model)
{
    for (int button = 1; button <= kButtonCount; ++button) {
        // If any button already has the left click, the rule ends with no change.
        if (model.buttonFunctionCode[button] == kLeftClickCode)
            return;
    }
    // Example: editing slot 19 gives edited 3, so button 4 gets the left click; slot 22 gives
    // edited 6, so button 6 keeps it.
    const int edited = model.editedButtonSlot - main_region::kFirstButton + 1;
    int heir = 1;
    if (edited == kButtonCount)
        heir = kButtonCount;
    else if (edited >= 1 && edited < kButtonCount)
        heir = edited + 1;
    model.buttonFunctionCode[heir] = kLeftClickCode;
}

void toggleStageEnabled(ConfigModel& model, int stage)
{
    // A stage outside 1..4 changes nothing.
    if (!OneBased<int, kStageCount>::contains(stage))
        return;
    if (model.dpiStageEnabled[stage] == 0) {
        model.dpiStageEnabled[stage] = 1;
        return;
    }
    model.dpiStageEnabled[stage] = 0;
    const int index = stage - 1;
    if (model.dpiLevel != index)
        return;
    // Example: the active stage 2 (index 1) is disabled, so indexes 2, 3 and 0 are tried in turn,
    // stopping at the first whose stage (candidate + 1) is enabled. dpiLevel is written at each
    // step, so it ends on the stage found.
    for (int step = 1; step < kStageCount; ++step) {
        const int candidate = (index + step) % kStageCount;
        model.dpiLevel = candidate;
        if (model.dpiStageEnabled[candidate + 1] != 0)
            return;
    }
    // When no other stage is enabled, the level and the flag are put back, which undoes the
    // toggle.
    model.dpiLevel = index;
    model.dpiStageEnabled[stage] = 1;
}

void selectActiveStage(ConfigModel& model, int stage)
{
    if (OneBased<int, kStageCount>::contains(stage) && model.dpiStageEnabled[stage] != 0)
        model.dpiLevel = stage - 1;
}

void setStageValueFromRegion(ConfigModel& model, int region)
{
    const int offset = region - main_region::kFirstStageValue;
    // A region outside the value range changes nothing.
    if (offset < 0 || offset >= kStageCount * kStageValueCount)
        return;
    // Example: region 53 gives offset 8, so stage 2 gets value 3.
    const int stage = offset / kStageValueCount + 1;
    model.dpiStageRegion[stage] = region;
    model.dpiStageValue[stage] = static_cast<uint8_t>(offset % kStageValueCount);
}

bool pressDpiRegion(ConfigModel& model, int region)
{
    if (region >= main_region::kFirstStageToggle && region <= main_region::kLastStageToggle) {
        // Each range returns true even when the edit it calls changes nothing, such as a refused
        // disabled stage.
        toggleStageEnabled(model, region - main_region::kFirstStageToggle + 1);
        return true;
    }
    if (region >= main_region::kFirstStageSelect && region <= main_region::kLastStageSelect) {
        selectActiveStage(model, region - main_region::kFirstStageSelect + 1);
        return true;
    }
    if (region >= main_region::kFirstStageValue && region <= main_region::kLastStageValue) {
        setStageValueFromRegion(model, region);
        return true;
    }
    return false;
}

std::string_view dpiText(int valueCode)
{
    // Code 1 has no case of its own and falls to the default.
    switch (valueCode) {
    case 0:
        return "3200";
    case 2:
        return "1600";
    case 3:
        return "2000";
    case 4:
        return "2400";
    default:
        return "1200";
    }
}

std::string_view activeDpiText(const ConfigModel& model)
{
    // The applied value is used, not the edited one, so the text matches the mouse until the next
    // apply.
    return dpiText(model.appliedDpiStageValue[activeStage(model)]);
}

std::string statusLineText(const ConfigModel& model, Language language)
{
    if (model.driverRunning)
        return std::string(text::in(language, text::kDriverRunning));
    // While the driver is not running, the prompt's button number shows only in the blink-on
    // phase; in the other phase a space takes its place.
    return text::configuredPrompt(
        language, model.promptBlinkOn ? std::to_string(model.promptButton.load()) : " ");
}

} // namespace z3
