#pragma once

#include "core/device/DeviceTexts.h"
#include "core/device/HidTransport.h"
#include "core/doctor/DoctorFacts.h"

#include <string>

namespace z3 {

// Discovers the mouse through `transport` and sorts what keeps it from use:
// collections the system refused to open (the udev rule's business) apart
// from every other problem. Registers for no hot-plug notifications.
DoctorFacts::Mouse probeMouse(HidTransport& transport, std::string searchedPlaces, const DeviceTexts& texts);

} // namespace z3
