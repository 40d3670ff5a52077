#pragma once

#include <QPoint>

class QKeyEvent;

namespace z3 {

// The macro page's four controls and its commands, as the main window drives
// them while the advanced page is shown. UI thread only.
class MacroPagePort {
public:
    // What the main window paints about the recording (record button, the
    // counters of recorded key presses and releases, the repeat button).
    struct PaintState {
        bool recording = false;
        int pressCount = 0;
        int releaseCount = 0;
        bool currentMacroRepeats = false;
    };

    virtual ~MacroPagePort() = default;

    // Creates the name edit, repeat-count edit, macro list and event list as
    // children of the main window at their skin rectangles (entering the
    // page), and destroys them (leaving it). Destroying stops a recording
    // and releases the keyboard.
    virtual void createControls() = 0;
    virtual void destroyControls() = 0;
    virtual bool controlsExist() const = 0;

    // Refills the macro list from the store (entering the page, after a reset).
    virtual void refillMacroList() = 0;

    // A press on the page's button region 0..6 (import, export, new, delete,
    // record/stop, set repeat count, repeat on/off).
    virtual void pressButton(int region) = 0;

    // The main window's key pre-translation: records keys while a recording
    // runs and filters the keys the page consumes. True when consumed.
    virtual bool filterKey(QKeyEvent& event) = 0;

    // A right-button release on the main window (screen coordinates).
    virtual void rightButtonReleased(QPoint globalPos) = 0;

    // Ends a recording as its stop button does, keeping the steps recorded
    // so far, and releases the keyboard: the window is hidden or minimised.
    virtual void stopRecording() = 0;

    // Ends a recording without keeping it and releases the keyboard: the
    // program ends or the mouse is removed.
    virtual void abandonRecording() = 0;

    virtual PaintState paintState() const = 0;
};

} // namespace z3
