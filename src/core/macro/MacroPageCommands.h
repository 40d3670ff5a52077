#pragma once

#include "core/window/PaintPlan.h"

#include <cstdint>

namespace z3 {

// What the main window's presenter asks of the macro page while the
// advanced page is shown or left. UI thread only.
class MacroPageCommands {
public:
    virtual ~MacroPageCommands() = default;

    // Creates the page's controls (entering the page) and destroys them
    // (leaving it); destroying stops a recording, keeping what was recorded.
    virtual void createControls() = 0;
    virtual void destroyControls() = 0;
    // Refills the macro list from the store (entering the page, after a reset).
    virtual void refillMacroList() = 0;
    // A press on the page's button region 0..6; other regions are ignored.
    virtual void pressButton(int32_t region) = 0;
    // Ends a recording as its stop button does, keeping the steps recorded
    // so far: the window is hidden or minimised.
    virtual void stopRecording() = 0;
    // What the main window paints about the recording and the repeat.
    virtual WindowViewState::Macro paintState() const = 0;
};

// No macro page plugged in: its controls and button regions do nothing.
class NoMacroPageCommands final : public MacroPageCommands {
public:
    void createControls() override { }
    void destroyControls() override { }
    void refillMacroList() override { }
    void pressButton(int32_t) override { }
    void stopRecording() override { }
    WindowViewState::Macro paintState() const override { return {}; }
};

} // namespace z3
