#pragma once

#include "core/doctor/DoctorFacts.h"

#include <string>

namespace z3 {

// Whether the X11 system tray's manager selection (_NET_SYSTEM_TRAY_S<n>
// of the display's default screen) has an owner: the XEmbed tray the
// program's icon docks in on an X11 desktop. Not checked (checked false)
// when `display` is empty or does not answer.
DoctorFacts::X11Tray probeX11Tray(const std::string& display);

} // namespace z3
