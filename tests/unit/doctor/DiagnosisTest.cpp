/*
 * Drives diagnose() over a table of environments. Each case starts from the healthy X11 desktop
 * that healthyX11() builds and applies its own change to the DoctorFacts. It then checks that the
 * diagnosis has eight lines and the expected exit code, and compares the verdict and the whole or
 * partial text of each line the case names. kShipped supplies the rule contents that the fix
 * commands quote, and the console texts supply the wording. The helper uinputFailsOnWayland calls
 * onWayland first, so its cases get the Wayland session as well. A last test covers how
 * fillPattern fills placeholders.
 */
#include "core/doctor/Diagnosis.h"

#include "ctl/ConsoleTexts.h"

#include <functional>
#include <gtest/gtest.h>

namespace z3 {
namespace {

using Verdict = DoctorVerdict;
using Uinput = DoctorFacts::Uinput;

// The shipped rule texts that the install commands quote; the second one holds a single quote so
// the tests can check how it is escaped inside the shell's single quotes.
const ShippedFiles kShipped{{R"(SUBSYSTEM=="hidraw", TAG+="uaccess")"}, {R"(KERNEL=="uinput", TAG+="it's")"}};

// Expected install command when the mouse rule file is missing: printf writes the shipped rule,
// sudo tee puts it in place, and tee's own copy of the output is discarded.
constexpr const char* kMouseRuleInstall
    = R"(printf '%s\n' 'SUBSYSTEM=="hidraw", TAG+="uaccess"' | sudo tee /etc/udev/rules.d/70-zerrat-z3.rules >/dev/null)";
// The rule's own single quote survives the shell's quoting.
constexpr const char* kUinputRuleInstall
    = R"(printf '%s\n' 'KERNEL=="uinput", TAG+="it'\''s"' | sudo tee /etc/udev/rules.d/70-zerrat-z3-uinput.rules >/dev/null)";
// Expected command that makes the uinput module load at boot; it appears only when no system files
// are installed.
constexpr const char* kModulesInstall
    = R"(printf '%s\n' 'uinput' | sudo tee /etc/modules-load.d/zerrat-z3.conf >/dev/null)";
// Expected udev reload and replay for hidraw devices; it follows the mouse install command, or
// stands alone when the rule is already installed.
constexpr const char* kApplyHidraw
    = "sudo udevadm control --reload-rules && sudo udevadm trigger --action=change --subsystem-match=hidraw";

// Builds an InjectionChoice from the facility in use, the preferred facility and the session
// description that describe() prints after the facility name.
InjectionChoice chosen(InjectionFacility facility, InjectionFacility preferred, std::string session)
{
    InjectionChoice choice;
    choice.facility = facility;
    choice.preferred = preferred;
    choice.session = std::move(session);
    return choice;
}

// An X11 desktop where everything the program needs is in place.
DoctorFacts healthyX11()
{
    DoctorFacts facts;
    facts.mouse.found = true;
    facts.mouse.path = "/dev/hidraw3";
    facts.uinput = Uinput::Writable;
    // Assigned by position as the mouse rule, the uinput rule and the modules-load file; whether
    // each one is present decides if a fix includes an install command or only udev's.
    facts.systemFiles = {"/usr/lib/udev/rules.d/70-zerrat-z3.rules",
        "/usr/lib/udev/rules.d/70-zerrat-z3-uinput.rules", "/usr/lib/modules-load.d/zerrat-z3.conf"};
    facts.session.display = ":0";
    facts.hostInput = chosen(InjectionFacility::XTest, InjectionFacility::XTest, "X11 session (DISPLAY=:0)");
    // A connected bus with no error; the cases then switch trayWatcher, notifications and program
    // by name.
    facts.bus = {true, "", true, true, false};
    // The selection name in the third field is what the tray line quotes when the bus has no tray
    // watcher.
    facts.x11Tray = {true, true, "_NET_SYSTEM_TRAY_S0"};
    // A known autostart path with autostartOn left false gives the "autostart: off" line; clearing
    // the path gives "unknown".
    facts.autostartFile = "/home/u/.config/autostart/zerrat-z3.desktop";
    return facts;
}

void onWayland(DoctorFacts& facts)
{
    // A Wayland session has no DISPLAY here, so the X11 tray facts are cleared to match.
    facts.session = {"", "wayland-0", "wayland"};
    facts.x11Tray = {};
    facts.hostInput = chosen(InjectionFacility::Uinput, InjectionFacility::Uinput,
        "Wayland session (WAYLAND_DISPLAY=wayland-0, XDG_SESSION_TYPE=wayland)");
}

// Layers a failed uinput probe on a Wayland session: the choice ends at None with CannotSendKeys,
// and its failure text wraps error, which the session line then repeats.
void uinputFailsOnWayland(DoctorFacts& facts, Uinput state, std::string error)
{
    onWayland(facts);
    facts.uinput = state;
    facts.uinputError = error;
    facts.hostInput.facility = InjectionFacility::None;
    facts.hostInput.notice = InjectionChoice::Notice::CannotSendKeys;
    facts.hostInput.failures = {{InjectionFacility::Uinput, "no access to /dev/uinput (" + error + ")"}};
}

// One expected line: its verdict and text, or a piece of the text when
// `whole` is false.
struct Expected {
    Verdict verdict;
    std::string text;
    bool whole = true;
};

// One table row: the test name, the change made to the healthy facts, the expected exit code and
// the lines to check.
struct Environment {
    const char* name;
    std::function<void(DoctorFacts&)> change;
    int exitCode;
    // Lines by position (mouse 0, uinput 1, session 2, bus 3, tray 4,
    // notifications 5, autostart 6, program 7); the others are not checked.
    std::vector<std::pair<std::size_t, Expected>> lines;
};

// Every row starts from healthyX11(), so each change names only what differs; exit code 1 goes
// with each row whose facts produce a Fault on any line, checked or not.
const Environment kEnvironments[] = {
    {"x11_with_everything", [](DoctorFacts&) {}, 0,
        {{0, {Verdict::Ok, "mouse: found at /dev/hidraw3, both collections usable"}},
            {1, {Verdict::Ok, "uinput: /dev/uinput is writable"}},
            {2, {Verdict::Ok, "session: x11; host keys: xtest: X11 session (DISPLAY=:0)"}},
            {3, {Verdict::Ok, "session bus: connected"}},
            {4, {Verdict::Ok, "tray host: present (org.kde.StatusNotifierWatcher has an owner)"}},
            {5, {Verdict::Ok, "notifications: server present (org.freedesktop.Notifications has an owner)"}},
            {6, {Verdict::Info, "autostart: off (turn it on: z3ctl autostart on)"}},
            {7, {Verdict::Info, "program: not running"}}}},
    {"x11_tray_through_xembed_only", [](DoctorFacts& f) { f.bus.trayWatcher = false; }, 0,
        {{4, {Verdict::Ok, "tray host: present (_NET_SYSTEM_TRAY_S0 has an owner)"}}}},
    {"no_mouse",
        [](DoctorFacts& f) {
            // Resetting the mouse facts drops found and path; searchedPlaces is the text quoted
            // inside the fault.
            f.mouse = {};
            f.mouse.searchedPlaces = "the hidraw devices (/dev/hidraw*)";
        },
        1,
        {{0,
            {Verdict::Fault,
                "mouse: none plugged in (looked among the hidraw devices (/dev/hidraw*)): plug the mouse "
                "in"}}}},
    {"mouse_without_access_rule_missing",
        [](DoctorFacts& f) {
            // With the mouse rule gone the fix both installs and applies it; the denied reasons
            // are joined with "; ".
            f.systemFiles.mouseRule.clear();
            f.mouse.denied = {"/dev/hidraw3: Permission denied", "/dev/hidraw4: Permission denied"};
        },
        1,
        {{0,
            {Verdict::Fault,
                "mouse: found at /dev/hidraw3 but not accessible to this user (/dev/hidraw3: Permission "
                "denied; /dev/hidraw4: Permission denied); fix: "
                    + std::string(kMouseRuleInstall) + " && " + kApplyHidraw}}}},
    // Installed but not applied (or this user is not at the seat): no
    // install command, only udev's.
    {"mouse_without_access_rule_installed",
        [](DoctorFacts& f) { f.mouse.denied = {"/dev/hidraw3: Operation not permitted"}; }, 1,
        {{0,
            {Verdict::Fault,
                "mouse: found at /dev/hidraw3 but not accessible to this user (/dev/hidraw3: Operation not "
                "permitted); fix: "
                    + std::string(kApplyHidraw)
                    + " (/usr/lib/udev/rules.d/70-zerrat-z3.rules is installed; udev gives its access to the "
                      "user of the active local session only)"}}}},
    {"mouse_with_other_problems",
        [](DoctorFacts& f) {
            // A problem other than access gets no fix command: the fault only quotes the problem.
            f.mouse.problems = {"the mouse does not offer the button collection (0xFF00): plug"};
        },
        1,
        {{0,
            {Verdict::Fault,
                "mouse: found at /dev/hidraw3 but not usable: the mouse does not offer the button collection "
                "(0xFF00): plug"}}}},
    {"wayland_with_uinput", onWayland, 0,
        {{1, {Verdict::Ok, "uinput: /dev/uinput is writable"}},
            {2,
                {Verdict::Ok,
                    "session: wayland; host keys: uinput: Wayland session (WAYLAND_DISPLAY=wayland-0, "
                    "XDG_SESSION_TYPE=wayland)"}}}},
    // Nothing installed: the rule goes in before the module loads, so that
    // the new node gets the user's access, and the module loads at boot.
    {"wayland_without_uinput_nothing_installed",
        [](DoctorFacts& f) {
            // A missing node and no installed files: the fix chains the uinput rule install, the
            // modules-load file, a rule reload and modprobe, in that order.
            uinputFailsOnWayland(f, Uinput::Missing, "No such file or directory");
            f.systemFiles = {};
        },
        1,
        {{1,
             {Verdict::Fault,
                 "uinput: /dev/uinput is missing (the uinput module is not loaded), and this session's host "
                 "keys "
                 "need it; fix: "
                     + std::string(kUinputRuleInstall) + " && " + kModulesInstall
                     + " && sudo udevadm control --reload-rules && sudo modprobe uinput"}},
            {2,
                {Verdict::Fault,
                    "session: wayland; host keys: none: Wayland session (WAYLAND_DISPLAY=wayland-0, "
                    "XDG_SESSION_TYPE=wayland); uinput failed: no access to /dev/uinput (No such file or "
                    "directory); "
                    "shortcuts and macros send nothing (DPI steps and profile switches still work)"}}}},
    {"wayland_uinput_not_writable",
        [](DoctorFacts& f) { uinputFailsOnWayland(f, Uinput::NotWritable, "Permission denied"); }, 1,
        {{1,
            {Verdict::Fault,
                "uinput: /dev/uinput is not writable for this user (Permission denied), and this session's "
                "host "
                "keys need it; fix: sudo udevadm control --reload-rules && sudo udevadm trigger "
                "--action=change "
                "--sysname-match=uinput (/usr/lib/udev/rules.d/70-zerrat-z3-uinput.rules is installed; udev "
                "gives its access to the user of the active local session only)"}}}},
    // XWayland: without uinput the keys reach X11 clients only.
    {"xwayland_falls_back_to_xtest",
        [](DoctorFacts& f) {
            // The same failure as on Wayland, but with an X display the choice falls back to XTest
            // with the X11Only notice, so the session line is a Warning while the uinput line
            // stays a Fault.
            uinputFailsOnWayland(f, Uinput::NotWritable, "Permission denied");
            f.session.display = ":1";
            f.hostInput.facility = InjectionFacility::XTest;
            f.hostInput.notice = InjectionChoice::Notice::X11Only;
        },
        1,
        {{1, {Verdict::Fault, "this session's host keys need it", false}},
            {2, {Verdict::Warning, "; keys reach X11 applications only, not native Wayland ones", false}}}},
    {"x11_without_uinput_is_fine",
        [](DoctorFacts& f) {
            // On X11 a missing uinput is only Info and the exit code stays 0, since host keys go
            // through XTest.
            f.uinput = Uinput::Missing;
            f.systemFiles = {};
        },
        0,
        {{1,
            {Verdict::Info,
                "uinput: /dev/uinput is missing (the uinput module is not loaded) (not needed: an X11 "
                "session "
                "sends host keys through XTest)"}}}},
    // The console: uinput is the only facility.
    {"tty_without_uinput",
        [](DoctorFacts& f) {
            // A console where only the session type is set and no facility works, so the uinput
            // and session lines are both Faults.
            f.session = {"", "", "tty"};
            f.x11Tray = {};
            f.uinput = Uinput::NotWritable;
            f.uinputError = "Permission denied";
            f.hostInput = chosen(InjectionFacility::None, InjectionFacility::Uinput, "no display");
            f.hostInput.notice = InjectionChoice::Notice::CannotSendKeys;
        },
        1,
        {{1, {Verdict::Fault, "this session's host keys need it; fix: ", false}},
            {2, {Verdict::Fault, "session: tty; host keys: none: no display", false}}}},
    {"no_session_bus_on_a_desktop",
        [](DoctorFacts& f) {
            // No bus on a desktop is a Fault; the tray is still found through the X11 selection,
            // and notifications go unchecked.
            f.bus = {};
            f.bus.error = "DBUS_SESSION_BUS_ADDRESS is not set";
        },
        1,
        {{3, {Verdict::Fault, "session bus: none (DBUS_SESSION_BUS_ADDRESS is not set): ", false}},
            {4, {Verdict::Ok, "tray host: present (_NET_SYSTEM_TRAY_S0 has an owner)"}},
            {5, {Verdict::Info, "notifications: not checked (no session bus)"}}}},
    {"no_session_bus_on_a_console",
        [](DoctorFacts& f) {
            // With no session at all, a missing bus is only a Warning and the tray cannot be
            // checked, so the exit code stays 0.
            f.session = {};
            f.x11Tray = {};
            f.bus = {};
        },
        0,
        {{3, {Verdict::Warning, "session bus: none", false}},
            {4, {Verdict::Info, "tray host: not checked (no session bus and no X display)"}}}},
    {"no_tray_host",
        [](DoctorFacts& f) {
            // Neither tray source has an owner; this is only a Warning while autostart is off.
            f.bus.trayWatcher = false;
            f.x11Tray.owned = false;
        },
        0,
        {{4,
            {Verdict::Warning,
                "tray host: none (no owner of org.kde.StatusNotifierWatcher or _NET_SYSTEM_TRAY_S0): the "
                "program's tray icon cannot show; use a panel with a system tray (on GNOME, the AppIndicator "
                "extension)"}}}},
    // Autostart starts the program into the tray alone: without a tray it
    // runs where nobody can reach it.
    {"no_tray_host_with_autostart",
        [](DoctorFacts& f) {
            // With autostart on, the same missing tray becomes a Fault, and the autostart line
            // shows the file path.
            f.bus.trayWatcher = false;
            f.x11Tray = {};
            f.autostartOn = true;
        },
        1,
        {{4,
             {Verdict::Fault,
                 "(no owner of org.kde.StatusNotifierWatcher): the program's tray icon cannot show; use a "
                 "panel "
                 "with a system tray (on GNOME, the AppIndicator extension); autostart is on",
                 false}},
            {6, {Verdict::Info, "autostart: on (/home/u/.config/autostart/zerrat-z3.desktop)"}}}},
    {"no_notification_server", [](DoctorFacts& f) { f.bus.notifications = false; }, 0,
        {{5,
            {Verdict::Warning,
                "notifications: no server (org.freedesktop.Notifications has no owner): change notices are "
                "not "
                "shown; start one (the desktop's own, dunst or mako)"}}}},
    {"no_home", [](DoctorFacts& f) { f.autostartFile.clear(); }, 0,
        {{6, {Verdict::Info, "autostart: unknown (neither XDG_CONFIG_HOME nor HOME is set)"}}}},
    {"program_on_the_bus",
        [](DoctorFacts& f) {
            // When the program is on the bus, that is the reason given, even with the lock held
            // too.
            f.bus.program = true;
            f.instanceLockHeld = true;
        },
        0, {{7, {Verdict::Info, "program: running (org.zerrat.Z3 on the session bus)"}}}},
    {"program_by_its_lock", [](DoctorFacts& f) { f.instanceLockHeld = true; }, 0,
        {{7,
            {Verdict::Info,
                "program: running (it holds its single-instance lock but is not on this session bus)"}}}},
};

// Parameterised by Environment, so each table row becomes one named test.
class DiagnosisTest : public testing::TestWithParam<Environment> { };

TEST_P(DiagnosisTest, LinesAndExitCode)
{
    const Environment& environment = GetParam();
    // A fresh healthy copy for each row, so no row's change reaches another.
    DoctorFacts facts = healthyX11();
    environment.change(facts);
    const Diagnosis diagnosis = diagnose(facts, ctl::kConsoleDoctorTexts, kShipped);

    // ASSERT stops the case before the lines are read by fixed position below.
    ASSERT_EQ(diagnosis.lines.size(), 8u);
    EXPECT_EQ(diagnosis.exitCode, environment.exitCode);
    for (const auto& [index, expected] : environment.lines) {
        const DoctorLine& line = diagnosis.lines[index];
        EXPECT_EQ(line.verdict, expected.verdict) << "line " << index << ": " << line.text;
        // A whole line must match exactly; a partial one only needs to contain the expected piece.
        if (expected.whole)
            EXPECT_EQ(line.text, expected.text) << "line " << index;
        else
            EXPECT_NE(line.text.find(expected.text), std::string::npos)
                << "line " << index << ": " << line.text;
    }
    // Only a failed check fails the run.
    bool fault = false;
    for (const DoctorLine& line : diagnosis.lines)
        fault = fault || line.verdict == Verdict::Fault;
    // Ties the exit code to the verdicts for every row, including lines the row does not check: 1
    // exactly when some line is a Fault.
    EXPECT_EQ(fault, diagnosis.exitCode == 1);
}

// The name generator gives each test its row's name, so the names must be unique and made of
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Environments, DiagnosisTest, testing::ValuesIn(kEnvironments),
    [](const testing::TestParamInfo<Environment>& info) { return std::string(info.param.name); });

TEST(DoctorPatternTest, FillsInOrderAndKeepsUnmatchedPlaceholders)
{
    // Placeholders are filled left to right, one value each.
    EXPECT_EQ(fillPattern("a {} b {} c", {"1", "2"}), "a 1 b 2 c");
    // With fewer values than placeholders, the extra placeholders stay as a literal "{}".
    EXPECT_EQ(fillPattern("a {} b {}", {"1"}), "a 1 b {}");
    // A value that holds "{}" is not filled again.
    EXPECT_EQ(fillPattern("{} and {}", {"{}", "x"}), "{} and x");
    // A pattern with no placeholders ignores the surplus values.
    EXPECT_EQ(fillPattern("none", {"1"}), "none");
}

} // namespace
} // namespace z3
