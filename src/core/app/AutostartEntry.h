#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace z3 {

// The user's XDG autostart entry that starts the configurator at login,
// straight into the tray (`zerrat-z3 --tray`), so the mouse's host functions
// work without opening the window.

inline constexpr char kAutostartFileName[] = "zerrat-z3.desktop";
inline constexpr char kTrayStartOption[] = "--tray";

// $XDG_CONFIG_HOME/autostart/zerrat-z3.desktop, or
// $HOME/.config/autostart/zerrat-z3.desktop when XDG_CONFIG_HOME is unset,
// empty or relative; "" when neither is known.
std::string autostartFilePath(std::string_view xdgConfigHome, std::string_view home);

// One argument of an Exec line: quoted when it holds a reserved character,
// with the escapes of quoted arguments and of desktop-entry values applied,
// '%' doubled. Nothing for a path no Exec line can carry (a control
// character such as a newline).
std::optional<std::string> execArgument(std::string_view argument);

// The whole entry for the program at `programPath`; nothing when the path
// cannot be written into an Exec line.
std::optional<std::string> autostartEntry(std::string_view programPath);

} // namespace z3
