#pragma once

#include <cstdint>

namespace z3 {

// The colours of the colour page's LED preview: the LED colour of DPI
// stages 1..4, in that order.
enum class LedColour : uint8_t { Blue, Pink, Red, Purple };

// The colour of the 0-based DPI level. A level that a hand-edited file put
// out of range shows pink, the colour the page's normal picture already has.
constexpr LedColour ledColourOfLevel(int32_t level)
{
    return level >= 0 && level <= static_cast<int32_t>(LedColour::Purple) ? static_cast<LedColour>(level)
                                                                          : LedColour::Pink;
}

// The colour after `colour` in the preview's cycle (purple goes back to blue).
constexpr LedColour nextLedColour(LedColour colour)
{
    return colour == LedColour::Purple ? LedColour::Blue
                                       : static_cast<LedColour>(static_cast<uint8_t>(colour) + 1);
}

} // namespace z3
