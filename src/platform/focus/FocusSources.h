#pragma once

#include "core/apprules/FocusSource.h"

#include <memory>
#include <string>
#include <string_view>

namespace z3 {

// The focus backend for the desktop the program runs on, chosen once at
// start from Qt's platform plug-in: X11 on "xcb", the wlroots toplevel list
// on "wayland" when the compositor offers it, else "unsupported".
std::unique_ptr<FocusSource> createFocusSource(std::string_view qtPlatform);

// The platform Qt would choose in this environment (QT_QPA_PLATFORM, else
// "wayland" in a Wayland session, else "xcb" with a DISPLAY), for programs
// without a window that name the backend the window would use.
std::string qtPlatformFromEnvironment();

} // namespace z3
