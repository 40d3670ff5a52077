#pragma once

#include "CtlCommand.h"

namespace z3::ctl {

// `z3ctl listen [--inject xtest|uinput|auto]`: discovery, the apply of the
// current profile, then the host actions until SIGINT or SIGTERM, with one
// line per action performed on standard output ("dpi-level 3", "macro 2",
// "shortcut ctrl+c", "shell lock", "profile 4", "armed") and per press
// dropped before arming ("ignored button 2: not armed ..."); what was
// applied and which button arms goes to standard error, and so does the facility that sends the host
// actions' keys ("host input: ...", chosen as --inject says, auto by
// default) with the notice when keys cannot reach every application. When
// the mouse goes away it is looked for once a second and applied again when
// back. While it runs it holds the listener lock (ListenerLock.h), so the
// configurator started meanwhile leaves the host actions to it. Exit 0
// after a signal; 1 for a bad command line; 2 without the mouse at the
// start; 3 while the configurator or another `z3ctl listen` runs.
int runListen(CtlContext& context, std::span<const std::string> args);

} // namespace z3::ctl
