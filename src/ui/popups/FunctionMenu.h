#pragma once

#include "ui/main/FunctionMenuPort.h"

#include <memory>

namespace z3 {

struct MainWindowContext;

// The function menu, its advanced menu and the left-button warning, plugged
// into the main window described by `context` (which outlives the result).
std::unique_ptr<FunctionMenuPort> createFunctionMenu(const MainWindowContext& context);

} // namespace z3
