#pragma once

#include <string_view>

namespace z3 {

// The wording of `z3ctl doctor`'s lines, in the voice of whoever prints
// them. Each entry is a pattern whose "{}" are replaced, in order, by the
// facts diagnose() passes; the commands of a fix are composed by diagnose()
// and follow `fix`.
struct DoctorTexts {
    std::string_view mouseUsable;   // {path}
    std::string_view mouseAbsent;   // {where discovery looked}
    std::string_view mouseDenied;   // {path}, {the refused collections}
    std::string_view mouseUnusable; // {path}, {the problems}
    std::string_view uinputWritable;
    std::string_view uinputMissing;   // what is wrong with /dev/uinput ...
    std::string_view uinputDenied;    // ... {error}
    std::string_view uinputNeeded;    // {what is wrong}, where host keys need it
    std::string_view uinputNotNeeded; // {what is wrong}, where they do not
    std::string_view session;         // {x11|wayland|tty}, {the host-input choice}
    std::string_view hostKeysNowhere; // after the choice: no facility works
    std::string_view hostKeysX11Only; // after the choice: XTest on a Wayland desktop
    std::string_view busConnected;
    std::string_view busMissing;  // {why}
    std::string_view trayPresent; // {the owned name}
    std::string_view trayMissing; // {the names looked for, joined by alternativeJoiner}
    std::string_view trayUnknown;
    std::string_view trayNeededAtLogin;
    std::string_view notificationsPresent; // {name}
    std::string_view notificationsMissing; // {name}
    std::string_view notificationsUnknown;
    std::string_view autostartOn; // {file}
    std::string_view autostartOff;
    std::string_view autostartUnknown;
    std::string_view programOnBus; // {bus name}
    std::string_view programByLock;
    std::string_view programNotRunning;
    std::string_view focusBackend; // {backend name}
    std::string_view focusUnsupported;
    std::string_view fix;               // before the commands of a fix
    std::string_view ruleNeedsSeat;     // after a fix whose rule is installed already
    std::string_view listSeparator;     // between the items of a list
    std::string_view alternativeJoiner; // between two names looked for
};

} // namespace z3
