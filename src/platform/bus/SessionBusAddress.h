#pragma once

namespace z3::bus {

// With no session bus address in the environment, libdbus does not give up:
// it launches a private bus for the X display (dbus-launch --autolaunch),
// which no desktop or z3ctl reaches and which outlives the program. The
// program's own bus users check the address first, but Qt's accessibility
// bridge connects as soon as a window or message box shows. Called before
// the application is made: an empty or missing address becomes one that
// fails at once ("disabled:"), so no part of the process launches a bus.
// An address that is set is left as it is.
void refuseSessionBusAutolaunch();

} // namespace z3::bus
