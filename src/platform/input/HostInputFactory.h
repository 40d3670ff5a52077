#pragma once

#include "core/host/HostInput.h"
#include "core/host/InjectionChoice.h"
#include "platform/input/UinputSystem.h"

#include <functional>
#include <memory>
#include <string_view>

namespace z3 {

// DISPLAY, WAYLAND_DISPLAY and XDG_SESSION_TYPE of this process.
SessionEnvironment processSessionEnvironment();

struct HostInputSelection {
    std::unique_ptr<HostInput> input;
    InjectionChoice choice;
};

// The listener's injector, made on the calling thread (instances are for
// one thread): the facility chooseInjection picks, with its uinput device
// made or its X connection opened now, so the device exists once for the
// listener's life. When no facility works, an injector of the preferred one
// that drops events and tries again at most once a second.
HostInputSelection selectHostInput(
    InjectionMode mode, const SessionEnvironment& environment, UinputSystem& uinput = systemUinput());

// Where the listener tells what its selection means.
struct InjectionNotices {
    // Every line: the choice ("host input: uinput: Wayland session ...")
    // and the notice when there is one. May be empty.
    std::function<void(std::string_view)> log;
    // The notice that host functions cannot send keys, once more: the
    // program's message path. May be empty.
    std::function<void(std::string_view)> alert;
};

// selectHostInput, telling `notices` about it once; for the start of the
// listener thread.
std::unique_ptr<HostInput> createListenerHostInput(InjectionMode mode, const InjectionNotices& notices,
    const SessionEnvironment& environment = processSessionEnvironment(),
    UinputSystem& uinput = systemUinput());

// The choice the listener would make, for reports (`z3ctl devices`):
// /dev/uinput is only opened and closed again, no device is made.
InjectionChoice describeHostInput(
    InjectionMode mode, const SessionEnvironment& environment, UinputSystem& uinput = systemUinput());

// An injector for a few events on the calling thread (the close sequence's
// key releases): the session's facility, connecting on first use. A uinput
// one makes no device for releases alone.
std::unique_ptr<HostInput> createHostInput();

} // namespace z3
