#pragma once

#include "core/state/MouseState.h"
#include "core/state/OperationResult.h"

#include <cstdint>

namespace z3 {

enum class StepDirection { Next, Previous };

// The operations the rest of the desktop may run on the mouse through the
// program (the session bus): the program's own operations, the same as the
// window's and the mouse buttons'. Called on the owner's thread.
class MouseControl {
public:
    virtual ~MouseControl() = default;

    virtual MouseState state() const = 0;
    virtual OperationResult selectProfile(int32_t number) = 0;
    virtual OperationResult stepProfile(StepDirection direction) = 0;
    virtual OperationResult selectDpiStage(int32_t stage) = 0;
    virtual OperationResult stepDpiStage(StepDirection direction) = 0;
    virtual OperationResult applyCurrent() = 0;
    // The window shown and raised (restored from the tray).
    virtual void showWindow() = 0;
};

} // namespace z3
