#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace z3 {

// Which facility makes the host actions' synthetic input.
//
// XTest reaches only X11 clients: on a Wayland desktop a shortcut sent with
// it does nothing in a native Wayland application. A uinput device is a
// kernel keyboard-and-mouse that every application sees (the console too),
// but it needs write access to /dev/uinput.
enum class InjectionFacility { XTest, Uinput, None };

// What the user asked for: the session's best facility, or one of them.
enum class InjectionMode { Auto, XTest, Uinput };

// "auto", "xtest" or "uinput"; nothing for anything else.
std::optional<InjectionMode> parseInjectionMode(std::string_view text);
std::string_view facilityName(InjectionFacility facility);

// The session variables the choice reads. Empty means unset.
struct SessionEnvironment {
    std::string display;        // DISPLAY
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string sessionType;    // XDG_SESSION_TYPE

    // WAYLAND_DISPLAY set or XDG_SESSION_TYPE=wayland, whatever DISPLAY
    // says (XWayland sets both).
    bool wayland() const;
    // Some display at all: Wayland, or DISPLAY set.
    bool anyDisplay() const;
};

// Tries a facility. Each returns empty when the facility works, else one
// clause saying why not ("no access to /dev/uinput (Permission denied)").
// The choice calls each at most once, in the order it prefers them.
class InjectionProbe {
public:
    virtual ~InjectionProbe() = default;
    virtual std::string tryUinput() = 0;
    virtual std::string tryXTest() = 0;
};

// The outcome, with what to tell the user.
struct InjectionChoice {
    enum class Notice {
        None,
        X11Only,       // XTest on a Wayland desktop: native Wayland applications get nothing
        CannotSendKeys // no facility works: shortcuts and macros send nothing
    };
    struct Failure {
        InjectionFacility facility;
        std::string why;
    };

    InjectionFacility facility = InjectionFacility::None;
    // The facility the session calls for (the first tried): the one to keep
    // retrying when none works.
    InjectionFacility preferred = InjectionFacility::None;
    Notice notice = Notice::None;
    std::string session;           // "Wayland session (WAYLAND_DISPLAY=wayland-0)"
    bool forced = false;           // chosen by the user, not by the session
    std::vector<Failure> failures; // facilities tried before, in order

    // One line: "uinput: Wayland session (WAYLAND_DISPLAY=wayland-0)", with
    // the failed attempts after it.
    std::string describe() const;
    // The line to tell the user once; empty when there is nothing to tell.
    std::string noticeText() const;
};

// Auto: on a Wayland session uinput, else XTest when DISPLAY is set (it
// reaches XWayland clients only); on X11 XTest, else uinput; without any
// display uinput. A forced mode tries that facility only.
InjectionChoice chooseInjection(
    InjectionMode mode, const SessionEnvironment& environment, InjectionProbe& probe);

} // namespace z3
