#pragma once

#include <string_view>

namespace z3 {

// The desktops whose shell tells the focus only to its own plug-ins (a KWin
// script, a GNOME Shell extension), named by XDG_CURRENT_DESKTOP: a
// colon-separated list such as "KDE" or "ubuntu:GNOME", compared ignoring
// case.
enum class DesktopShell { Kde, Gnome, Other };

DesktopShell desktopShell(std::string_view xdgCurrentDesktop);

} // namespace z3
