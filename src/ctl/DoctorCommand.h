#pragma once

#include "CtlCommand.h"

namespace z3::ctl {

// `z3ctl doctor`: checks what the program needs from this machine and
// session and prints one line per check on standard output, each tagged
// [ok], [info], [warn] or [FAIL]; a failed check carries the commands that
// fix it. Checks the mouse and its access, /dev/uinput, the session and
// the host-input facility, the session bus, the tray host, the
// notification server, autostart and the running program. Writes nothing.
// Exit 0 when no check failed, 1 otherwise (and for a bad command line).
int runDoctor(CtlContext& context, std::span<const std::string> args);

} // namespace z3::ctl
