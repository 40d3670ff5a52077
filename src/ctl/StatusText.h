#pragma once

#include "core/state/MouseState.h"

#include <string>

namespace z3::ctl {

// `z3ctl status`: one "key: value" line per property, the keys as in the
// JSON form.
std::string statusLines(const MouseState& state, bool running);
// One JSON object on one line: running, connected, profile, dpi_stage, dpi,
// led_mode, wheel, host_input.
std::string statusJson(const MouseState& state, bool running);
// `z3ctl watch`: the state on one line, "key=value" pairs.
std::string watchLine(const MouseState& state, bool running);

// `text` as a JSON string, quotes included.
std::string jsonString(const std::string& text);

} // namespace z3::ctl
