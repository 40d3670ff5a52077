#pragma once

#include <string_view>

namespace z3 {

// The name by which other copies and z3ctl know the program: the
// single-instance name (UTF-8). The window's title is a user text
// (text::kMainWindowTitle), in the language of the run.
inline constexpr std::string_view kInstanceLockNameText = "CORV_VantorApp";

} // namespace z3
