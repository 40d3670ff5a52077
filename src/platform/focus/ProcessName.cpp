/*
 * Reads a local process's executable name from /proc: the last part of the exe link's target, or
 * the contents of comm when the link cannot be read.
 */
#include "platform/focus/ProcessName.h"

#include <array>
#include <fcntl.h>
#include <unistd.h>

namespace z3 {

std::string processName(int64_t pid)
{
    if (pid <= 0)
        return {};
    const std::string folder = "/proc/" + std::to_string(pid);
    std::array<char, 4096> target{};
    // readlink does not add a terminator; the returned length bounds the copy, so a target longer
    // than the buffer is cut short.
    const ssize_t length = readlink((folder + "/exe").c_str(), target.data(), target.size() - 1);
    if (length > 0) {
        std::string path(target.data(), static_cast<size_t>(length));
        // A replaced executable reads "/path (deleted)".
        constexpr std::string_view kDeleted = " (deleted)";
        if (path.ends_with(kDeleted))
            path.resize(path.size() - kDeleted.size());
        // For example, "/usr/bin/foo (deleted)" becomes "foo". With no slash present, rfind gives
        // npos, npos + 1 wraps to 0, and the whole string is kept.
        return path.substr(path.rfind('/') + 1);
    }
    const int fd = open((folder + "/comm").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::array<char, 64> comm{};
    const ssize_t read = ::read(fd, comm.data(), comm.size() - 1);
    close(fd);
    if (read <= 0)
        return {};
    std::string name(comm.data(), static_cast<size_t>(read));
    // comm ends with a newline, which is dropped here.
    if (name.ends_with('\n'))
        name.pop_back();
    return name;
}

} // namespace z3
