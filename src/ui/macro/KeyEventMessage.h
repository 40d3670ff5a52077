#pragma once

#include "core/macro/KeyMessage.h"

#include <optional>

class QKeyEvent;

namespace z3 {

// The key message (Windows message kind and virtual-key code) of a key press
// or release that reaches the main window: from the X keycode where the
// window system gives one, else from the toolkit's key for the keys the
// page's key filter acts on (Escape, Return, F10) and for letters, digits and
// function keys. Nothing for other events and unknown keys.
std::optional<KeyMessage> keyMessageOf(const QKeyEvent& event);

} // namespace z3
