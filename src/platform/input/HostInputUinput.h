#pragma once

#include "core/host/HostInput.h"
#include "platform/input/UinputSystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace z3 {

// Injects input through a keyboard-and-mouse device of its own made with
// /dev/uinput. Every application sees it (Wayland and X11 clients, the
// console); it needs write access to /dev/uinput, which the udev rule
// 70-zerrat-z3-uinput.rules gives to the user at the seat.
//
// The device declares exactly the keys of the virtual-key table and the
// left, right and middle buttons, and no key repeat (EV_REP is left out, so
// the kernel never repeats a held key). Each event is written together with
// its sync report, so it reaches applications before the call returns.
//
// create() makes the device at once (the listener does, so that the desktop
// has taken it up before the first action); otherwise the first press makes
// it, then waits 200 ms for the desktop before sending. A release of a key
// the device does not hold is dropped, as the kernel would drop it, so
// releases alone never make a device. When a write fails (the device went
// away), the keys held are released, the device is destroyed (the kernel
// releases what the write could not) and events are dropped; a later press
// makes the device again, at most once a second. The destructor releases
// held keys and destroys the device.
//
// Threads: one thread at a time (the owner's).
class HostInputUinput final : public HostInput {
public:
    static constexpr const char* kDeviceName = "Zerrat Z3 host actions";
    // Ids of its own, not the mouse's: tools that look for the mouse by its
    // ids must not take this keyboard for it.
    static constexpr uint16_t kVendor = 0x5A33;
    static constexpr uint16_t kProduct = 0x4B01;
    static constexpr uint16_t kVersion = 1;

    explicit HostInputUinput(UinputSystem& system = systemUinput());
    ~HostInputUinput() override;

    HostInputUinput(const HostInputUinput&) = delete;
    HostInputUinput& operator=(const HostInputUinput&) = delete;

    // Makes the device now. Empty when it exists; else why not, as one
    // clause ("no access to /dev/uinput (Permission denied): ...").
    std::string create();
    bool hasDevice() const { return m_fd >= 0; }

    // Whether /dev/uinput opens for writing (it is opened and closed, no
    // device is made): empty when it does, else why not.
    static std::string probe(UinputSystem& system = systemUinput());

    void key(int vkCode, KeyDirection direction) override;
    void mouseButton(MouseButton button, KeyDirection direction) override;

private:
    bool ensureDevice();
    void emit(int evdevCode, KeyDirection direction);
    void releaseHeld();
    void destroy();

    UinputSystem& m_system;
    int m_fd = -1;
    std::optional<UinputSystem::TimePoint> m_lastAttempt;
    std::vector<int> m_held; // evdev codes pressed on this device, in order
};

} // namespace z3
