/*
 * Holds z3ctl's English wording for `z3ctl doctor`: one constant DoctorTexts whose fields the
 * diagnosis picks from, and the tag printed before each line. Each {} in a text marks where a
 * value goes, such as a device path or a bus name. The texts that begin with "; " or " (" are
 * pieces joined onto another line rather than lines of their own.
 */
#include "ConsoleTexts.h"

namespace z3::ctl {

// Designated initializers must name the fields in the order DoctorTexts declares them, so a new
// text goes at the same place here as in that struct.
const DoctorTexts kConsoleDoctorTexts{
    .mouseUsable = "mouse: found at {}, both collections usable",
    .mouseAbsent = "mouse: none plugged in (looked among {}): plug the mouse in",
    .mouseDenied = "mouse: found at {} but not accessible to this user ({})",
    .mouseUnusable = "mouse: found at {} but not usable: {}",
    .uinputWritable = "uinput: /dev/uinput is writable",
    .uinputMissing = "/dev/uinput is missing (the uinput module is not loaded)",
    .uinputDenied = "/dev/uinput is not writable for this user ({})",
    .uinputNeeded = "uinput: {}, and this session's host keys need it",
    .uinputNotNeeded = "uinput: {} (not needed: an X11 session sends host keys through XTest)",
    .session = "session: {}; host keys: {}",
    .hostKeysNowhere = "; shortcuts and macros send nothing (DPI steps and profile switches still work)",
    .hostKeysX11Only = "; keys reach X11 applications only, not native Wayland ones",
    .busConnected = "session bus: connected",
    .busMissing
    = "session bus: none ({}): the tray icon, the change notices and z3ctl's link to the running "
      "program need one; log in to a desktop session, or start the program under dbus-run-session",
    .trayPresent = "tray host: present ({} has an owner)",
    .trayMissing
    = "tray host: none (no owner of {}): the program's tray icon cannot show; use a panel with a "
      "system tray (on GNOME, the AppIndicator extension)",
    .trayUnknown = "tray host: not checked (no session bus and no X display)",
    .trayNeededAtLogin = "; autostart is on and starts the program in the tray only, where it cannot be "
                         "reached: add a tray, or turn autostart off (z3ctl autostart off)",
    .notificationsPresent = "notifications: server present ({} has an owner)",
    .notificationsMissing = "notifications: no server ({} has no owner): change notices are not shown; start "
                            "one (the desktop's own, dunst or mako)",
    .notificationsUnknown = "notifications: not checked (no session bus)",
    .autostartOn = "autostart: on ({})",
    .autostartOff = "autostart: off (turn it on: z3ctl autostart on)",
    .autostartUnknown = "autostart: unknown (neither XDG_CONFIG_HOME nor HOME is set)",
    .programOnBus = "program: running ({} on the session bus)",
    .programByLock = "program: running (it holds its single-instance lock but is not on this session bus)",
    .programNotRunning = "program: not running",
    .focusBackend = "application profiles: the focus comes from {}",
    .focusUnsupported = "application profiles: this desktop does not tell which application has the focus; "
                        "profiles do not follow applications here",
    .fix = "; fix: ",
    .ruleNeedsSeat = " ({} is installed; udev gives its access to the user of the active local session only)",
    .listSeparator = "; ",
    .alternativeJoiner = " or ",
};

// All four tags are six characters wide ("[ok]" carries two trailing spaces), so the texts after
// them start in the same column.
std::string_view doctorTag(DoctorVerdict verdict)
{
    switch (verdict) {
    case DoctorVerdict::Ok:
        return "[ok]  ";
    case DoctorVerdict::Info:
        return "[info]";
    case DoctorVerdict::Warning:
        return "[warn]";
    case DoctorVerdict::Fault:
        // Fault breaks out to the return below, so Fault and any value outside the four
        // enumerators both get "[FAIL]".
        break;
    }
    return "[FAIL]";
}

} // namespace z3::ctl
