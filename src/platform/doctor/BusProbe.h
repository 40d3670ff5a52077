#pragma once

#include "core/doctor/DoctorFacts.h"

#include <string>

namespace z3 {

// Connects to the session bus at `address` (else at $XDG_RUNTIME_DIR/bus,
// where one is), asks which of the names the checks need have an owner,
// and disconnects. Without a bus it says why and never starts one (no
// autolaunch); every question is bounded by a timeout.
DoctorFacts::Bus probeSessionBus(const std::string& address, const std::string& runtimeDir);

} // namespace z3
