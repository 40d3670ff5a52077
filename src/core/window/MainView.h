#pragma once

#include "core/geometry/PixelRect.h"
#include "core/text/UserTexts.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace z3 {

// What the main window's presenter asks of the window and of the plug-ins
// behind it (popups, tray). UI thread only. Where a plug-in is missing, its
// calls do nothing (a confirmation then counts as given). The macro page,
// the page animations and the file chooser are core seams of their own.
class MainView {
public:
    virtual ~MainView() = default;

    // Paints at once: the whole window, or on the macro page only the area
    // outside its edits and lists, so they do not flicker (hover changes).
    virtual void repaintNow() = 0;
    // Schedules a repaint of the whole window.
    virtual void invalidate() = 0;

    // Moves the window with the pointer (a press on no region).
    virtual void startDrag() = 0;
    virtual void minimise() = 0;
    virtual void hideToTray() = 0;

    // Popups. `anchor`: the clicked button region in window coordinates;
    // the menu (and the warning) opens with its top-left corner at the
    // region's bottom-left corner, or above the region where the screen has
    // no room below it.
    virtual void closeMenus() = 0;
    virtual bool confirmLeftButtonWarning(const PixelRect& anchor) = 0;
    virtual void openFunctionMenu(int button, const PixelRect& anchor) = 0;

    // Asks the user a yes-or-no question in the program's message box:
    // true when confirmed (OK, Enter), false on cancel (Escape). The view
    // asks it in the window's language.
    virtual bool confirm(const text::UserText& question) = 0;
};

// The operations of the configuration behind the window's buttons. UI thread.
class MainCommands {
public:
    virtual ~MainCommands() = default;

    virtual void saveProfile() = 0;                // active profile into its section
    virtual void storeLevelAndReloadApplied() = 0; // DPI level into the applied state, reloaded
    virtual void apply() = 0;                      // the model to the mouse
    virtual void selectProfile(int32_t number) = 0;
    virtual void importProfile(const std::string& path) = 0;
    virtual void exportProfile(const std::string& path) = 0;
    virtual void resetToDefaults() = 0;
};

} // namespace z3
