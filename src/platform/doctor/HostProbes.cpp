/*
 * Filesystem and kernel checks used by the doctor: access to the device node, installed files, and
 * flock holders read from the lock table. None of them writes a file or takes a lock.
 */
#include "platform/doctor/HostProbes.h"

#include "core/app/AppIdentity.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace z3 {
namespace {

// /proc/locks holds one line per lock of the machine; a few thousand at
// most on a busy one.
constexpr std::size_t kMaxLockLines = 100000;

} // namespace

DoctorFacts::Uinput probeUinput(const std::string& path, std::string& error)
{
    // access tests with the real user id. Existence is tested first, so a missing node and a
    // refused one give different states.
    if (access(path.c_str(), F_OK) != 0) {
        error = std::strerror(errno);
        return DoctorFacts::Uinput::Missing;
    }
    if (access(path.c_str(), W_OK) != 0) {
        error = std::strerror(errno);
        return DoctorFacts::Uinput::NotWritable;
    }
    // Cleared on success, so a caller reusing the string does not see an older reason.
    error.clear();
    return DoctorFacts::Uinput::Writable;
}

std::string findInstalledFile(std::span<const std::string_view> folders, std::string_view name)
{
    for (const std::string_view folder : folders) {
        const std::string path = std::string(folder) + "/" + std::string(name);
        struct stat info { };
        // Only regular files count; a directory or device with that name is skipped and the next
        // folder is tried.
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            return path;
    }
    return {};
}

bool lockHeldByAnyone(const std::string& path, const std::string& locksTable)
{
    struct stat info { };
    if (stat(path.c_str(), &info) != 0)
        return false;
    // The kernel names the locked file "major:minor:inode", the device in
    // two-digit hex.
    char id[64];
    // Device 0:26 with inode 5678, for example, gives 00:1a:5678.
    std::snprintf(id, sizeof id, "%02x:%02x:%lu", major(info.st_dev), minor(info.st_dev),
        static_cast<unsigned long>(info.st_ino));
    std::ifstream table(locksTable);
    std::string line;
    // Stops after kMaxLockLines lines or at the end of the table; a table that cannot be opened
    // reads as no lines and gives false.
    for (std::size_t count = 0; count < kMaxLockLines && std::getline(table, line); ++count) {
        // "1: FLOCK  ADVISORY  WRITE 1234 00:1a:5678 0 EOF"; a waiter's line
        // has "->" after the number and holds nothing.
        if (line.find("FLOCK") == std::string::npos || line.find("->") != std::string::npos)
            continue;
        // The id must stand as a whole field, with a space before it and a space or the line end
        // after it, so 00:1a:5678 matches neither inode 56789 nor device 100:1a.
        const std::size_t at = line.find(id);
        if (at != std::string::npos && at > 0 && line[at - 1] == ' '
            && (at + std::strlen(id) == line.size() || line[at + std::strlen(id)] == ' '))
            return true;
    }
    return false;
}

std::vector<std::string> instanceLockCandidates(const std::string& runtimeDir, const std::string& home)
{
    const std::string name = std::string(kInstanceLockNameText) + ".lock";
    std::vector<std::string> candidates;
    if (!runtimeDir.empty())
        candidates.push_back(runtimeDir + "/" + name);
    // The only candidate that is always present; it is built from the real user id.
    candidates.push_back("/tmp/zerrat-z3-" + std::to_string(getuid()) + "/" + name);
    // A relative HOME is skipped rather than resolved against the current folder.
    if (!home.empty() && home.front() == '/')
        candidates.push_back(home + "/.cache/zerrat-z3/" + name);
    return candidates;
}

} // namespace z3
