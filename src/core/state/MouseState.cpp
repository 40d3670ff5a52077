/*
 * Builds the outward MouseState from the stored ConfigModel: indices are clamped into the user's
 * 1-based ranges and each stage's applied DPI value code is turned into its DPI number.
 */
#include "core/state/MouseState.h"

#include <algorithm>

namespace z3 {

uint16_t dpiNumber(int valueCode)
{
    static constexpr std::array<uint16_t, 5> kDpi = {3200, 1200, 1600, 2000, 2400};
    if (valueCode < 0 || valueCode >= static_cast<int>(kDpi.size()))
        return 1200;
    return kDpi[static_cast<size_t>(valueCode)];
}

MouseState mouseStateOf(const ConfigModel& model, bool connected, std::string hostInput)
{
    MouseState state;
    state.connected = connected;
    state.profile = std::clamp<int32_t>(model.profileIndex, 1, kProfileCount);
    // dpiLevel counts from 0, so level 0 becomes stage 1 before the clamp.
    state.dpiStage = std::clamp<int32_t>(model.dpiLevel + 1, 1, kStageCount);
    for (int stage = 1; stage <= kStageCount; ++stage) {
        // Model stage arrays are read at 1..kStageCount, the output slots at 0..kStageCount-1.
        auto& out = state.stages[static_cast<size_t>(stage - 1)];
        // The mouse runs the values of the last apply.
        out.dpi = dpiNumber(model.appliedDpiStageValue[stage]);
        out.enabled = model.dpiStageEnabled[stage] == 1;
    }
    state.ledMode = model.appliedLedStatus;
    state.wheel = static_cast<uint8_t>(model.wheelStatus != 0 ? 1 : 0);
    state.hostInput = std::move(hostInput);
    return state;
}

} // namespace z3
