#pragma once

#include "core/skin/SkinLayouts.h"

#include <string>

namespace z3 {

// The layouts of the skin in `skinsDirectory` (the warning's too) as the
// program reads them, with its messages dropped: for tools, tests and
// benchmarks that draw a skin without a user to tell (a missing file leaves
// empty regions).
SkinLayouts loadLayoutsSilently(const std::string& skinsDirectory);

} // namespace z3
