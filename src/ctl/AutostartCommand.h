#pragma once

#include "CtlCommand.h"

namespace z3::ctl {

// `z3ctl autostart on|off|status`: writes or removes the user's XDG
// autostart entry that starts the configurator beside this z3ctl with
// --tray at login; status prints "on <file>" or "off". Exit 0 on success, 1
// on a bad command line or a file that cannot be written or removed.
int runAutostart(CtlContext& context, std::span<const std::string> args);

} // namespace z3::ctl
