#pragma once

#include "core/config/ConfigModel.h"

#include <array>
#include <cstdint>
#include <string>

namespace z3 {

// One DPI stage as the outside world sees it: the DPI number and whether the
// stage takes part in DPI steps.
struct DpiStageState {
    uint16_t dpi = 0;
    bool enabled = false;
    bool operator==(const DpiStageState&) const = default;
};

// What the program tells the rest of the desktop about the mouse (the bus
// properties, `z3ctl status`). Numbers are 1-based as the user counts them.
struct MouseState {
    bool connected = false;
    int32_t profile = 1;  // 1..5
    int32_t dpiStage = 1; // 1..4
    std::array<DpiStageState, kStageCount> stages{};
    uint8_t ledMode = 0;
    uint8_t wheel = 0;
    std::string hostInput; // the facility host keys use, and why

    // DPI number of the active stage.
    uint16_t dpi() const { return stages[static_cast<size_t>(dpiStage - 1)].dpi; }
    bool operator==(const MouseState&) const = default;
};

// The DPI number of a value code (0 is 3200; an unknown code reads as 1200,
// as the window shows it).
uint16_t dpiNumber(int valueCode);

// The state the model holds. Values a hand-edited file may have put out of
// range are clamped into the ranges above, so every reader can trust them.
MouseState mouseStateOf(const ConfigModel& model, bool connected, std::string hostInput);

} // namespace z3
