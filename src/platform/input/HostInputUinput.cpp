/*
 * Injects key and mouse-button events through a uinput device created when first needed. create
 * opens /dev/uinput through UinputSystem, declares the key and sync event types and every code
 * declaredKeys lists, then creates the device. emit makes sure the device exists, writes each
 * event with its sync report, and tracks held codes so releaseHeld can lift them before destroy. A
 * failed write tears the device down, and a new one is tried a second later at the earliest.
 */
#include "platform/input/HostInputUinput.h"

#include "core/keys/VirtualKeys.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <linux/input.h>
#include <system_error>
#include <unistd.h>

namespace z3 {

namespace {

// The minimum gap between device creation attempts, measured from m_lastAttempt.
constexpr auto kRetryPause = std::chrono::seconds(1);
// How long the desktop's input stack takes to open a new device; events
// written before it has are lost.
constexpr auto kSettlePause = std::chrono::milliseconds(200);

// Every key the virtual-key table can produce, then the three buttons.
const std::vector<int>& declaredKeys()
{
    // Built once, on first use. Sorted and deduplicated because several virtual keys can map to
    // the same evdev code.
    static const std::vector<int> keys = [] {
        std::vector<int> codes;
        for (int vkCode = 0; vkCode <= 0xFF; ++vkCode) {
            if (const auto evdev = evdevFromVk(vkCode))
                codes.push_back(*evdev);
        }
        std::sort(codes.begin(), codes.end());
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
        // The buttons are appended so that mouseButton's codes are declared on the device too.
        codes.insert(codes.end(), {BTN_LEFT, BTN_RIGHT, BTN_MIDDLE});
        return codes;
    }();
    return keys;
}

std::string errorText(int error)
{
    return std::generic_category().message(error);
}

std::string openFailure(int error)
{
    // error is a positive errno value; the cases below pick the hint shown to the user.
    const std::string detail = " (" + errorText(error) + ")";
    if (error == EACCES || error == EPERM)
        return "no access to /dev/uinput" + detail + ": install the udev rule 70-zerrat-z3-uinput.rules";
    if (error == ENOENT || error == ENODEV || error == ENXIO)
        return "no /dev/uinput" + detail + ": the uinput kernel module is not loaded";
    return "cannot open /dev/uinput" + detail;
}

input_event event(unsigned short type, unsigned short code, int value)
{
    input_event e{};
    e.type = type;
    e.code = code;
    e.value = value;
    return e;
}

// One write, so an event and its sync report reach the device together.
bool writeEvents(int fd, const std::vector<input_event>& events)
{
    // An empty event list writes zero bytes and counts as success.
    const size_t size = events.size() * sizeof(input_event);
    ssize_t written;
    do
        written = ::write(fd, events.data(), size);
    while (written < 0 && errno == EINTR);
    return written == static_cast<ssize_t>(size);
}

} // namespace

HostInputUinput::HostInputUinput(UinputSystem& system)
    : m_system(system)
{ }

HostInputUinput::~HostInputUinput()
{
    releaseHeld();
    destroy();
}

std::string HostInputUinput::probe(UinputSystem& system)
{
    // UinputSystem::open returns a negated errno on failure, hence -fd.
    const int fd = system.open();
    if (fd < 0)
        return openFailure(-fd);
    system.close(fd);
    return {};
}

std::string HostInputUinput::create()
{
    if (m_fd >= 0)
        return {};
    // Stamped before opening, so failed attempts also start the retry pause.
    m_lastAttempt = m_system.now();
    const int fd = m_system.open();
    if (fd < 0)
        return openFailure(-fd);
    // Closes the fd on any refused request, so m_fd stays -1 and a later attempt starts over.
    const auto refused = [&](const char* request, int error) {
        m_system.close(fd);
        return std::string("/dev/uinput refused ") + request + " (" + errorText(error) + ")";
    };
    // Only key and sync events are declared, so the device sends keys and buttons but no pointer
    // motion.
    for (const int type : {EV_KEY, EV_SYN}) {
        if (const int error = m_system.setBit(fd, UI_SET_EVBIT, type))
            return refused("UI_SET_EVBIT", error);
    }
    for (const int code : declaredKeys()) {
        if (const int error = m_system.setBit(fd, UI_SET_KEYBIT, code))
            return refused("UI_SET_KEYBIT", error);
    }
    uinput_setup setup{};
    setup.id.bustype = BUS_VIRTUAL;
    setup.id.vendor = kVendor;
    setup.id.product = kProduct;
    setup.id.version = kVersion;
    // Copies at most size-1 bytes; the zero-initialised setup keeps the last byte as the
    // terminator.
    std::strncpy(setup.name, kDeviceName, UINPUT_MAX_NAME_SIZE - 1);
    if (const int error = m_system.setup(fd, setup))
        return refused("UI_DEV_SETUP", error);
    if (const int error = m_system.command(fd, UI_DEV_CREATE))
        return refused("UI_DEV_CREATE", error);
    m_fd = fd;
    return {};
}

bool HostInputUinput::ensureDevice()
{
    if (m_fd >= 0)
        return true;
    // An empty m_lastAttempt means creation was never tried. For example, after a failure at t=0 a
    // press at t=0.5s is dropped and a press at t=1.2s tries again.
    if (m_lastAttempt && m_system.now() - *m_lastAttempt < kRetryPause)
        return false;
    if (!create().empty())
        return false;
    // Made for the event at hand, so the desktop has not seen it yet.
    m_system.sleepFor(kSettlePause);
    return true;
}

void HostInputUinput::emit(int evdevCode, KeyDirection direction)
{
    const bool down = direction == KeyDirection::Down;
    const auto held = std::find(m_held.begin(), m_held.end(), evdevCode);
    // A release of a code not held is dropped. This covers releases whose press was dropped or
    // whose device was destroyed, since destroy clears m_held.
    if (!down && held == m_held.end())
        return;
    // Only a press may create the device.
    if (down && !ensureDevice())
        return;
    const std::vector<input_event> events = {
        event(EV_KEY, static_cast<unsigned short>(evdevCode), down ? 1 : 0),
        event(EV_SYN, SYN_REPORT, 0),
    };
    if (!writeEvents(m_fd, events)) {
        releaseHeld();
        destroy();
        // The next device is made a second from now at the earliest.
        m_lastAttempt = m_system.now();
        return;
    }
    // A repeated press of a held code keeps a single entry.
    if (!down)
        m_held.erase(held);
    else if (held == m_held.end())
        m_held.push_back(evdevCode);
}

void HostInputUinput::releaseHeld()
{
    if (m_fd < 0 || m_held.empty())
        return;
    std::vector<input_event> events;
    // Releases in reverse order of pressing, each with its own sync report, all in one write.
    for (auto it = m_held.rbegin(); it != m_held.rend(); ++it) {
        events.push_back(event(EV_KEY, static_cast<unsigned short>(*it), 0));
        events.push_back(event(EV_SYN, SYN_REPORT, 0));
    }
    m_held.clear();
    // After a failed write this one fails too; destroying the device then
    // releases the keys in the kernel.
    writeEvents(m_fd, events);
}

void HostInputUinput::destroy()
{
    if (m_fd < 0)
        return;
    // Also clears m_held, since a held key no longer exists once its device is gone.
    m_system.command(m_fd, UI_DEV_DESTROY);
    m_system.close(m_fd);
    m_fd = -1;
    m_held.clear();
}

void HostInputUinput::key(int vkCode, KeyDirection direction)
{
    // Virtual keys with no evdev mapping are ignored.
    if (const auto evdev = evdevFromVk(vkCode))
        emit(*evdev, direction);
}

void HostInputUinput::mouseButton(MouseButton button, KeyDirection direction)
{
    // Any button other than Left or Right maps to the middle button.
    const int code = button == MouseButton::Left ? BTN_LEFT
        : button == MouseButton::Right           ? BTN_RIGHT
                                                 : BTN_MIDDLE;
    emit(code, direction);
}

} // namespace z3
