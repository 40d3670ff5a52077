#pragma once

#include <cstdint>

namespace z3 {

// The main window's system commands (its own system menu, Alt+Space, and the
// skin's minimise region), numbered as the desktop the program comes from
// numbers them, so the About item keeps its command id.
namespace system_command {
inline constexpr uint32_t kAbout = 0x0010;
inline constexpr uint32_t kMinimise = 0xF020;
inline constexpr uint32_t kClose = 0xF060;
inline constexpr uint32_t kRestore = 0xF120;
} // namespace system_command

enum class SystemCommandAction {
    About,    // run the About box modally
    Minimise, // minimise the window; it is not hidden in the tray
    Default,  // the window's standard handling (restore, close, ...)
};

// Every command 0x0010..0x001F opens the About box: the low four bits are
// free for the desktop's own use.
constexpr SystemCommandAction classifySystemCommand(uint32_t command)
{
    if ((command & ~uint32_t{0xF}) == system_command::kAbout)
        return SystemCommandAction::About;
    if (command == system_command::kMinimise)
        return SystemCommandAction::Minimise;
    return SystemCommandAction::Default;
}

} // namespace z3
