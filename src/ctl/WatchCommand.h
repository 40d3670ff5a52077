#pragma once

#include "CtlCommand.h"

namespace z3::ctl {

// `z3ctl watch [--json]`: the state on one line now and again at every
// change the program publishes (PropertiesChanged), until interrupted; for
// status bars. While the program is not running the line says so (from the
// mouse and config.ini themselves) and the watch waits for it to start.
int runWatch(CtlContext& context, std::span<const std::string> args);

} // namespace z3::ctl
