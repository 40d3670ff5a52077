#pragma once

#include <chrono>
#include <linux/uinput.h>

namespace z3 {

// The system calls behind a uinput device: opening /dev/uinput, its
// set-up ioctls and closing. Events are written with write(2) on the
// descriptor open() returned, so a test can hand out a file it reads back
// and refuse any set-up step. Errors are errno values (0 is success).
//
// Threads: calls come from the thread that owns the device.
class UinputSystem {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~UinputSystem() = default;

    // A write-only descriptor of /dev/uinput, or -errno.
    virtual int open() = 0;
    // ioctl(fd, request, value) for the requests with an int argument
    // (UI_SET_EVBIT, UI_SET_KEYBIT).
    virtual int setBit(int fd, unsigned long request, int value) = 0;
    // ioctl(fd, UI_DEV_SETUP, &setup).
    virtual int setup(int fd, const uinput_setup& setup) = 0;
    // ioctl(fd, request) for the requests without one (UI_DEV_CREATE,
    // UI_DEV_DESTROY).
    virtual int command(int fd, unsigned long request) = 0;
    virtual void close(int fd) = 0;
    // Paces the attempts to make the device again after a failure.
    virtual TimePoint now() const = 0;
    virtual void sleepFor(std::chrono::milliseconds duration) = 0;
};

// /dev/uinput itself.
UinputSystem& systemUinput();

} // namespace z3
