#pragma once

#include "core/macro/MacroPageControl.h"

#include <QPoint>

class QKeyEvent;
class QWidget;

namespace z3 {

class MacroPageCommands;

// The macro page plugged into the main window: its commands (which the
// main window's presenter drives) and what only the window sees, the keys
// and the right button. UI thread only.
class MacroPagePort {
public:
    virtual ~MacroPagePort() = default;

    // The page's commands; they live as long as the port.
    virtual MacroPageCommands& commands() = 0;

    // The main window's key pre-translation: records keys while a recording
    // runs and filters the keys the page consumes. True when consumed.
    virtual bool filterKey(QKeyEvent& event) = 0;

    // A right-button release on the main window (screen coordinates).
    virtual void rightButtonReleased(QPoint globalPos) = 0;

    // Ends a recording without keeping it and releases the keyboard: the
    // program ends or the mouse is removed.
    virtual void abandonRecording() = 0;

    // The widget of a control while the page's controls exist (the keyboard
    // focus and assistive technology reach them), else null.
    virtual QWidget* control(MacroPageControl) const { return nullptr; }
};

} // namespace z3
