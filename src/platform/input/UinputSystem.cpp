/*
 * Implements UinputSystem with plain POSIX calls on /dev/uinput, each ioctl's outcome reduced to 0
 * or an errno. systemUinput hands out one function-local static shared by all its callers.
 */
#include "platform/input/UinputSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace z3 {

namespace {

int resultOf(int rc)
{
    // Any nonzero return is reported as the errno the call left.
    return rc == 0 ? 0 : errno;
}

class SystemUinput final : public UinputSystem {
public:
    int open() override
    {
        // Writes to uinput never wait; O_NONBLOCK keeps a stuck device from
        // blocking the listener all the same.
        const int fd = ::open("/dev/uinput", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        // Negated so a failure (say -EACCES) can never be taken for a descriptor.
        return fd >= 0 ? fd : -errno;
    }
    int setBit(int fd, unsigned long request, int value) override
    {
        return resultOf(::ioctl(fd, request, value));
    }
    int setup(int fd, const uinput_setup& setup) override
    {
        return resultOf(::ioctl(fd, UI_DEV_SETUP, &setup));
    }
    int command(int fd, unsigned long request) override { return resultOf(::ioctl(fd, request)); }
    void close(int fd) override { ::close(fd); }
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    void sleepFor(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
};

} // namespace

UinputSystem& systemUinput()
{
    static SystemUinput system;
    return system;
}

} // namespace z3
