#pragma once

#include "core/device/DeviceTexts.h"

namespace z3::ctl {

// z3ctl's voice for the failures of the mouse and of config.ini: the facts
// the window's texts give, in English.
extern const DeviceTexts kConsoleDeviceTexts;

} // namespace z3::ctl
