#pragma once

#include <QPoint>
#include <functional>
#include <string_view>

namespace z3 {

// The notification-area icon and the window's own system menu, as the main
// window drives them. The tray's commands reach the main window through its
// context (restoreWindow, closeProgram). UI thread only.
class TrayPort {
public:
    virtual ~TrayPort() = default;

    // Shows the tray icon (where the desktop has a tray) and hides the main
    // window. The window stays reachable through the icon or a second start
    // of the program.
    virtual void hideToTray() = 0;

    // Removes the icon, in any state; nothing when there is none. Part of the
    // close sequence and of the mouse's removal.
    virtual void removeTrayIcon() = 0;

    // Opens the system menu (restore, minimise, close, About) with its
    // top-left corner at `pos` (screen coordinates): Alt+Space on the
    // captionless main window.
    virtual void showSystemMenu(QPoint pos) = 0;

    // The icon's tooltip: the program's name, then `line` when it is not
    // empty (the mouse missing, the prompt to press a button).
    virtual void setStatusLine(std::string_view /*line*/) { }

    // An item that switches something on and off, above the exit item: its
    // text (`offText`, or `onText` when on) is read from `isOn` each time the
    // menu opens, and choosing it calls `set` with the other state.
    struct Toggle {
        std::string_view offText;
        std::string_view onText;
        std::function<bool()> isOn;
        std::function<void(bool)> set;
    };
    virtual void addToggle(Toggle) { }
};

} // namespace z3
