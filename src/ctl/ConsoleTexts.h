#pragma once

#include "services/EnglishDeviceTexts.h"

namespace z3::ctl {

// z3ctl's voice for the failures of the mouse and of config.ini.
inline const DeviceTexts& kConsoleDeviceTexts = kEnglishDeviceTexts;

} // namespace z3::ctl
