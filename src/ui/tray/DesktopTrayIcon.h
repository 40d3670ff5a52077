#pragma once

#include "platform/tray/TrayIcon.h"

#include <memory>

namespace z3 {

// The program's icon for this desktop's tray: a StatusNotifier item of our
// own on Wayland (Qt's looks for a tray host only once, so a host that
// starts after the program would never show it), Qt's QSystemTrayIcon
// elsewhere.
std::unique_ptr<TrayIcon> createDesktopTrayIcon(TrayIcon::Handler handler);

} // namespace z3
