#pragma once

#include <cstdint>
#include <string>

namespace z3 {

// The executable name of a local process, without folders: the target of
// /proc/PID/exe, or /proc/PID/comm where that cannot be read (another
// user's process). "" when the process is gone.
std::string processName(int64_t pid);

} // namespace z3
