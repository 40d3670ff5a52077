#pragma once

#include "core/apprules/FocusSource.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace z3 {

struct FocusSourceOptions {
    // The KWin script the KDE backend loads (in the program folder).
    std::string kwinScript;
    // Runs once when the GNOME backend hears nothing from its extension.
    std::function<void()> gnomeExtensionSilent;
};

// The focus backend for the desktop the program runs on, chosen once at
// start: KDE Plasma or GNOME by XDG_CURRENT_DESKTOP when their shell is on
// the session bus (KWin script, Shell extension); else the wlroots
// toplevel list on Qt's "wayland" platform when the compositor offers it;
// else X11 on "xcb"; else "unsupported".
std::unique_ptr<FocusSource> createFocusSource(
    std::string_view qtPlatform, const FocusSourceOptions& options = {});

// The name of the backend createFocusSource would choose, without starting
// it (no script loaded): for programs that only name it.
std::string focusBackendName(std::string_view qtPlatform);

// The platform Qt would choose in this environment (QT_QPA_PLATFORM, else
// "wayland" in a Wayland session, else "xcb" with a DISPLAY), for programs
// without a window that name the backend the window would use.
std::string qtPlatformFromEnvironment();

} // namespace z3
