#pragma once

#include "core/text/UserTexts.h"

#include <string_view>

namespace z3 {

// The names by which other programs and other copies know the program: the
// main window's title and the single-instance name (UTF-8).
inline constexpr std::string_view kMainWindowTitleText = text::kMainWindowTitle.zh;
inline constexpr std::string_view kInstanceLockNameText = "CORV_VantorApp";

} // namespace z3
