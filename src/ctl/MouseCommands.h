#pragma once

#include "CtlCommand.h"
#include "core/state/MouseState.h"

#include <optional>

namespace z3::ctl {

// The commands that reach the mouse through the running program when it is
// on the session bus (the program then does what its window or the mouse's
// buttons do, and tells the desktop), and directly otherwise, as `apply`
// does. Exit 0; 64 for a bad command line; 2 without the mouse; 3 while
// the program runs without the bus; 4 when a report did not reach the
// mouse; 5 when config.ini could not be saved (or read).

// `z3ctl status [--json]`: the state, one line per property (or one JSON
// object); `running` says whether it came from the program.
int runStatus(CtlContext& context, std::span<const std::string> args);
// `z3ctl profile N|next|prev`: profile N (or the next, after 5 the first;
// the previous, before 1 the last) chosen and applied.
int runProfile(CtlContext& context, std::span<const std::string> args);
// `z3ctl dpi N|next|prev`: DPI stage N made active (refused when it is
// disabled), or the mouse's DPI up or down step over the enabled stages.
int runDpi(CtlContext& context, std::span<const std::string> args);
// `z3ctl show`: the program's window shown (restored from the tray). Exit
// 1 when the program is not running.
int runShow(CtlContext& context, std::span<const std::string> args);
// `z3ctl notify on|off|status`: the program's change notices, remembered
// in its settings (settings.ini in the data folder).
int runNotify(CtlContext& context, std::span<const std::string> args);

// The state from the mouse and config.ini themselves (the program is not
// running): nothing is sent.
MouseState stateWithoutProgram(CtlContext& context);

// `apply [N]` through the program, when it runs on the bus; nothing when it
// does not (the caller works on the mouse itself).
std::optional<int> applyThroughProgram(CtlContext& context, std::optional<int32_t> profile);

} // namespace z3::ctl
