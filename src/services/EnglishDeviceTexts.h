#pragma once

#include "core/device/DeviceTexts.h"

namespace z3 {

// The failures of the mouse and of config.ini in English: the facts the
// window's texts give. z3ctl speaks them, and so does the program on the
// session bus (z3ctl shows the program's answers as its own).
extern const DeviceTexts kEnglishDeviceTexts;

} // namespace z3
