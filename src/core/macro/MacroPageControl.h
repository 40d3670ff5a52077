#pragma once

#include <cstddef>
#include <cstdint>

namespace z3 {

// The four child controls of the macro page, in the order they are created:
// the repeat-count edit, the macro-name edit, the macro list and the event
// list. The skin's layout places them; the page's logic moves the focus
// among them.
enum class MacroPageControl : uint8_t { RepeatCountEdit, NameEdit, MacroList, EventList };
inline constexpr size_t kMacroPageControlCount = 4;

} // namespace z3
