/*
 * Decides which facility, XTest or uinput, will deliver the host actions' synthetic keys. From the
 * requested mode and the session variables, candidates() builds an ordered list. chooseInjection()
 * probes that list through InjectionProbe, stopping at the first facility that works and recording
 * every earlier failure with its reason. The resulting InjectionChoice carries a one-line
 * description for the doctor report and a notice for the user, both built from the session text
 * and failure list gathered here.
 */
#include "core/host/InjectionChoice.h"

#include <utility>

namespace z3 {

namespace {

// The accepted spellings are exact and case-sensitive; parseInjectionMode rejects anything not
// listed here.
constexpr std::pair<std::string_view, InjectionMode> kModeNames[] = {
    {"auto", InjectionMode::Auto},
    {"xtest", InjectionMode::XTest},
    {"uinput", InjectionMode::Uinput},
};

std::string describeSession(const SessionEnvironment& environment)
{
    std::string variables;
    // Unset (empty) variables are left out. For WAYLAND_DISPLAY=wayland-0 and DISPLAY=:0 the
    // result is "Wayland session (WAYLAND_DISPLAY=wayland-0, DISPLAY=:0)".
    const auto add = [&](std::string_view name, const std::string& value) {
        if (value.empty())
            return;
        if (!variables.empty())
            variables += ", ";
        variables.append(name).append("=").append(value);
    };
    add("WAYLAND_DISPLAY", environment.waylandDisplay);
    add("XDG_SESSION_TYPE", environment.sessionType);
    add("DISPLAY", environment.display);
    const char* kind = environment.wayland() ? "Wayland session"
        : environment.anyDisplay()           ? "X11 session"
                                             : "no display";
    return variables.empty() ? kind : std::string(kind) + " (" + variables + ")";
}

// The list always holds at least one facility, which chooseInjection relies on when it takes the
// front as `preferred`.
std::vector<InjectionFacility> candidates(InjectionMode mode, const SessionEnvironment& environment)
{
    switch (mode) {
    case InjectionMode::XTest:
        return {InjectionFacility::XTest};
    case InjectionMode::Uinput:
        return {InjectionFacility::Uinput};
    case InjectionMode::Auto:
        break;
    }
    if (environment.wayland()) {
        // Wayland without DISPLAY has no XWayland, so XTest could reach nothing and is not tried.
        if (environment.display.empty())
            return {InjectionFacility::Uinput};
        return {InjectionFacility::Uinput, InjectionFacility::XTest};
    }
    if (environment.anyDisplay())
        return {InjectionFacility::XTest, InjectionFacility::Uinput};
    return {InjectionFacility::Uinput};
}

std::string listFailures(const std::vector<InjectionChoice::Failure>& failures, std::string_view verb)
{
    std::string text;
    for (const auto& failure : failures) {
        // Every entry starts with "; ", so the list can follow text directly; e.g. "; uinput
        // failed: no access to /dev/uinput (Permission denied)".
        text += "; ";
        text.append(facilityName(failure.facility)).append(verb).append(failure.why);
    }
    return text;
}

} // namespace

std::optional<InjectionMode> parseInjectionMode(std::string_view text)
{
    for (const auto& [name, mode] : kModeNames) {
        if (text == name)
            return mode;
    }
    return std::nullopt;
}

std::string_view facilityName(InjectionFacility facility)
{
    switch (facility) {
    case InjectionFacility::XTest:
        return "xtest";
    case InjectionFacility::Uinput:
        return "uinput";
    case InjectionFacility::None:
        break;
    }
    return "none";
}

bool SessionEnvironment::wayland() const
{
    return !waylandDisplay.empty() || sessionType == "wayland";
}

bool SessionEnvironment::anyDisplay() const
{
    return wayland() || !display.empty();
}

std::string InjectionChoice::describe() const
{
    std::string text(facilityName(facility));
    text += ": ";
    if (forced)
        text += "requested; ";
    // A forced mode that failed gives facility None, for example "none: requested; X11 session
    // (DISPLAY=:0); xtest failed: …".
    return text + session + listFailures(failures, " failed: ");
}

std::string InjectionChoice::noticeText() const
{
    switch (notice) {
    case Notice::None:
        break;
    case Notice::X11Only:
        return "host functions send keys to X11 applications only, not to native Wayland ones"
            + listFailures(failures, ": ");
    case Notice::CannotSendKeys: {
        // The failures are the reasons; the first "; " becomes ": ".
        const std::string reasons = listFailures(failures, ": ");
        // The substr(2) drops the leading "; " of the first failure; with no failures the
        // substring starts at 0 and adds nothing.
        return "host functions cannot send keys: " + reasons.substr(reasons.empty() ? 0 : 2)
            + ". DPI steps and profile switches still work.";
    }
    }
    return {};
}

InjectionChoice chooseInjection(
    InjectionMode mode, const SessionEnvironment& environment, InjectionProbe& probe)
{
    InjectionChoice choice;
    choice.session = describeSession(environment);
    choice.forced = mode != InjectionMode::Auto;
    const std::vector<InjectionFacility> order = candidates(mode, environment);
    // This is set before probing, so it names the session's first choice even when that facility
    // fails and a later one is chosen.
    choice.preferred = order.front();
    for (const InjectionFacility facility : order) {
        // Each facility is probed once, in list order. The first empty reason wins, and facilities
        // after it are never probed.
        std::string why = facility == InjectionFacility::Uinput ? probe.tryUinput() : probe.tryXTest();
        if (why.empty()) {
            choice.facility = facility;
            break;
        }
        choice.failures.push_back({facility, std::move(why)});
    }
    if (choice.facility == InjectionFacility::None)
        choice.notice = InjectionChoice::Notice::CannotSendKeys;
    else if (choice.facility == InjectionFacility::XTest && environment.wayland())
        choice.notice = InjectionChoice::Notice::X11Only;
    return choice;
}

} // namespace z3
