#pragma once

#include "CtlCommand.h"

namespace z3::ctl {

// `z3ctl rules list|add APP N|remove APP|default N|stay|on|off`: the
// per-application profiles. Through the running program when it is on the
// session bus (it saves the change and follows it at once; list gives the
// rules it follows and its live backend), else in the settings file of the
// data folder. list
// prints one "APP PROFILE" line per rule, then "default N" or "default
// stay", then "backend NAME" (the focus backend this desktop gives the
// program); lines of the file that are skipped are named on stderr. The
// changes print nothing. Exit 0 on success, 1 on a bad command line, a rule
// that cannot be kept or found, or a file that cannot be saved.
int runRules(CtlContext& context, std::span<const std::string> args);

// The focus backend of the application profiles: the running program's
// live one when it is on the session bus, else the one it would choose in
// this environment.
std::string focusBackendNow();

} // namespace z3::ctl
