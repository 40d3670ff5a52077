#pragma once

#include "core/doctor/Diagnosis.h"
#include "core/doctor/DoctorTexts.h"
#include "services/EnglishDeviceTexts.h"

#include <string_view>

namespace z3::ctl {

// z3ctl's voice for the failures of the mouse and of config.ini.
inline const DeviceTexts& kConsoleDeviceTexts = kEnglishDeviceTexts;

// `z3ctl doctor`'s lines, and the tag before each ("[ok]", "[FAIL]").
extern const DoctorTexts kConsoleDoctorTexts;
std::string_view doctorTag(DoctorVerdict verdict);

} // namespace z3::ctl
