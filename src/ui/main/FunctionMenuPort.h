#pragma once

#include <QPoint>

namespace z3 {

// The function menu of a programmable button, its advanced second level and
// the left-button warning, as the main window drives them (press on button
// regions 17..22 of the main page). The popups write the user's choice into
// the ConfigModel (with the left-button rule) and ask the main window to
// repaint through its context. UI thread only.
class FunctionMenuPort {
public:
    virtual ~FunctionMenuPort() = default;

    // Runs the left-button warning modally with its top-left corner at
    // `anchor` (screen coordinates). True when the user chose to go on
    // (result 1), false when cancelled (result 2, Escape, window gone).
    virtual bool confirmLeftButtonWarning(QPoint anchor) = 0;

    // Opens the function menu for button 1..6 with its top-left corner at
    // `anchor` (screen coordinates); an open menu is closed first, so at most
    // one exists.
    virtual void openFunctionMenu(int button, QPoint anchor) = 0;

    // Closes the function menu and its advanced menu; nothing when none is
    // open. Called on every press on the main page, when the main window is
    // hidden to the tray, and when it goes away.
    virtual void closeMenus() = 0;

    virtual bool menuOpen() const = 0;
};

} // namespace z3
