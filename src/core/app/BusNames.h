#pragma once

namespace z3::bus {

// The names the program and its tools meet on the user's session bus (the
// program's service, z3ctl's listener, the errors of the mouse interface),
// spelled once for the adapters, the command-line tool and the checks.

// The program on the user's session bus.
inline constexpr char kServiceName[] = "org.zerrat.Z3";
inline constexpr char kObjectPath[] = "/org/zerrat/Z3";
inline constexpr char kMouseInterface[] = "org.zerrat.Z3.Mouse";

// A desktop shell's plug-in (the KWin script, the GNOME Shell extension)
// tells the program the focused window here (org.zerrat.Z3.Focus.xml).
inline constexpr char kFocusObjectPath[] = "/org/zerrat/Z3/Focus";
inline constexpr char kFocusInterface[] = "org.zerrat.Z3.Focus";

// The per-application profiles of the running program
// (org.zerrat.Z3.AppProfiles.xml).
inline constexpr char kAppProfilesObjectPath[] = "/org/zerrat/Z3/AppProfiles";
inline constexpr char kAppProfilesInterface[] = "org.zerrat.Z3.AppProfiles";

// `z3ctl listen` while it performs the host actions: the program asks it to
// stop (Stop) before it starts its own listener.
inline constexpr char kListenerServiceName[] = "org.zerrat.Z3.Listener";
inline constexpr char kListenerObjectPath[] = "/org/zerrat/Z3/Listener";
inline constexpr char kListenerInterface[] = "org.zerrat.Z3.Listener";

// Errors of the mouse interface besides org.freedesktop.DBus.Error.InvalidArgs.
inline constexpr char kErrorNoMouse[] = "org.zerrat.Z3.Error.NoMouse";
inline constexpr char kErrorNotReached[] = "org.zerrat.Z3.Error.NotReached";
inline constexpr char kErrorNotSaved[] = "org.zerrat.Z3.Error.NotSaved";
inline constexpr char kErrorNotFound[] = "org.zerrat.Z3.Error.NotFound";
inline constexpr char kErrorFull[] = "org.zerrat.Z3.Error.Full";
inline constexpr char kErrorInvalidArgs[] = "org.freedesktop.DBus.Error.InvalidArgs";

} // namespace z3::bus
