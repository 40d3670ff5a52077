#pragma once

#include <QRect>

namespace z3 {

// The function menu of a programmable button, its advanced second level and
// the left-button warning, as the main window drives them (press on button
// regions 17..22 of the main page). The popups write the user's choice into
// the ConfigModel (with the left-button rule) and ask the main window to
// repaint through its context. UI thread only.
class FunctionMenuPort {
public:
    virtual ~FunctionMenuPort() = default;

    // `anchor` is the clicked button region in screen coordinates: a popup
    // opens with its top-left corner at the region's bottom-left corner, or
    // moved and flipped above the region so as to stay inside the screen's
    // available area; the advanced menu opens beside the function menu, or
    // on its other side.

    // Runs the left-button warning modally under `anchor`. True when the
    // user chose to go on (result 1), false when cancelled (result 2,
    // Escape, window gone).
    virtual bool confirmLeftButtonWarning(QRect anchor) = 0;

    // Opens the function menu for button 1..6 under `anchor`; an open menu
    // is closed first, so at most one exists.
    virtual void openFunctionMenu(int button, QRect anchor) = 0;

    // Closes the function menu and its advanced menu; nothing when none is
    // open. Called on every press on the main page, when the main window is
    // hidden to the tray, and when it goes away.
    virtual void closeMenus() = 0;

    virtual bool menuOpen() const = 0;

    // A key (Qt::Key) pressed while the main window has the keyboard and the
    // function menu is open: the menu's arrows, Enter and Escape. Under
    // Wayland the menu is a popup surface without a grab, which never gets
    // the keyboard itself. Nothing when no menu is open.
    virtual void menuKeyPressed(int key) = 0;
};

} // namespace z3
