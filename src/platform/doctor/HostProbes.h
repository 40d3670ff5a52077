#pragma once

#include "core/doctor/DoctorFacts.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace z3 {

// Whether the device node at `path` (/dev/uinput) exists and this user may
// write to it; `error` gets the reason when not.
DoctorFacts::Uinput probeUinput(const std::string& path, std::string& error);

// The first `folders`/`name` that exists; empty when none does.
std::string findInstalledFile(std::span<const std::string_view> folders, std::string_view name);

// Whether another open file holds a flock on `path`, read from `locksTable`
// (/proc/locks) without taking the lock: a probe that took it, even for a
// moment, could turn a copy starting then into a second copy.
bool lockHeldByAnyone(const std::string& path, const std::string& locksTable = "/proc/locks");

// The program's single-instance lock files where a running copy would hold
// them (the private folders of SingleInstance, without making any).
std::vector<std::string> instanceLockCandidates(const std::string& runtimeDir, const std::string& home);

} // namespace z3
