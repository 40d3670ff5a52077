#pragma once

#include "platform/hid/VirtualMouseCommand.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace z3::virtualmouse {

// What the virtual mouse sends for its buttons, the way the real one does
// after a configuration. A button report (07 10 button function) with
// function 31 hands that button to the host; from then on the mouse waits
// for the user: the next press of a button handed to the host sends the
// arming report (06 00) instead of its button event, once. Later presses,
// and presses of other buttons, send their events (06 F0+N). The `arm`
// command sends the arming report itself and ends the wait too. The next
// button report with function 31 (the next apply) starts a new wait.
class VirtualMouseButtons {
public:
    // Every feature report the mouse receives; anything but a whole button
    // report is ignored.
    void featureReceived(std::span<const uint8_t> report);

    // The input report to send for a command of type Press, Arm or Input
    // (the command's report, or the arming report in its place).
    std::vector<uint8_t> inputFor(const Command& command);

    bool waitingForArmingPress() const { return m_waiting; }

private:
    std::array<uint8_t, kMaxButton + 1> m_function{}; // last function received per button
    bool m_waiting = false;
};

} // namespace z3::virtualmouse
