#pragma once

#include <array>
#include <cstdint>

namespace z3::input_report {

// What the mouse sends on its read collection: report id 6, then one button
// byte. A button the mouse hands to the host sends 0xF0 plus its mouse-side
// button number on each press; the arming report (button byte 0) tells the
// host to start performing its actions. Bytes past the second are padding.
inline constexpr uint8_t kReportId = 0x06;
inline constexpr uint8_t kArmingByte = 0x00;
inline constexpr uint8_t kButtonEventBase = 0xF0;

// The button byte of a press of mouse-side button `deviceButton` (0..15).
constexpr uint8_t buttonEvent(uint8_t deviceButton)
{
    return static_cast<uint8_t>(kButtonEventBase + deviceButton);
}

// The two bytes that carry information, ahead of the padding.
constexpr std::array<uint8_t, 2> press(uint8_t deviceButton)
{
    return {kReportId, buttonEvent(deviceButton)};
}
inline constexpr std::array<uint8_t, 2> kArming = {kReportId, kArmingByte};

static_assert(buttonEvent(0x0F) == 0xFF, "every button number 0..15 has its own event byte");

} // namespace z3::input_report
