#pragma once

namespace z3::bus {

// The names the program and its tools meet on the user's session bus (the
// program's service, z3ctl's listener, the errors of the mouse interface),
// spelled once for the adapters, the command-line tool and the checks.

// The program on the user's session bus.
inline constexpr char kServiceName[] = "org.zerrat.Z3";
inline constexpr char kObjectPath[] = "/org/zerrat/Z3";
inline constexpr char kMouseInterface[] = "org.zerrat.Z3.Mouse";

// `z3ctl listen` while it performs the host actions: the program asks it to
// stop (Stop) before it starts its own listener.
inline constexpr char kListenerServiceName[] = "org.zerrat.Z3.Listener";
inline constexpr char kListenerObjectPath[] = "/org/zerrat/Z3/Listener";
inline constexpr char kListenerInterface[] = "org.zerrat.Z3.Listener";

// Errors of the mouse interface besides org.freedesktop.DBus.Error.InvalidArgs.
inline constexpr char kErrorNoMouse[] = "org.zerrat.Z3.Error.NoMouse";
inline constexpr char kErrorNotReached[] = "org.zerrat.Z3.Error.NotReached";
inline constexpr char kErrorNotSaved[] = "org.zerrat.Z3.Error.NotSaved";
inline constexpr char kErrorInvalidArgs[] = "org.freedesktop.DBus.Error.InvalidArgs";

} // namespace z3::bus
