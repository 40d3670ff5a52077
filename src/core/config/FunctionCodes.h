#pragma once

#include <cstdint>
#include <optional>

namespace z3 {

// Button function codes (the K1..K6 values of a profile) that the rules of
// the program single out. The translation of every code for the mouse is in
// core/device/FunctionTranslation.h.

// The left click: one button always keeps it.
inline constexpr int32_t kLeftClickCode = 1;

// Codes 41..52 play a stored macro, one code per slot of Macro.dat.
inline constexpr int kMacroSlotCount = 12;
inline constexpr int32_t kFirstMacroCode = 41;
inline constexpr int32_t kLastMacroCode = kFirstMacroCode + kMacroSlotCount - 1;

// The macro slot (0..11) a code plays, or nothing for any other code
// (also one a hand-edited file put near the ends of the int32 range).
constexpr std::optional<int> macroSlotOf(int32_t code)
{
    if (code < kFirstMacroCode || code > kLastMacroCode)
        return std::nullopt;
    return code - kFirstMacroCode;
}

static_assert(kLastMacroCode == 52);

} // namespace z3
