#include "core/device/MacroPlayback.h"

#include <algorithm>
#include <array>
#include <vector>

namespace z3 {

namespace {

MouseButton buttonOf(uint8_t code)
{
    if (code == MacroCode::LeftButton)
        return MouseButton::Left;
    if (code == MacroCode::RightButton)
        return MouseButton::Right;
    return MouseButton::Middle;
}

bool isButton(uint8_t code)
{
    return code >= MacroCode::LeftButton;
}

// Codes the macro pressed and has not released yet, in the order of their
// latest press. Releases only clear a flag, so a long macro's steps cost no
// search: `m_presses` keeps every press, stale ones included, and is
// compacted once it outgrows the codes that can be held at once.
class HeldCodes {
public:
    void press(uint8_t code)
    {
        if (m_presses.size() >= 2 * kCodes)
            compact();
        m_isHeld[code] = true;
        m_presses.push_back(code);
    }
    void release(uint8_t code) { m_isHeld[code] = false; }

    // Releases in reverse press order, so modifiers go last.
    void releaseAll(HostInput& input)
    {
        for (auto it = m_presses.rbegin(); it != m_presses.rend(); ++it) {
            // The latest press of a code comes first from the back; earlier
            // presses of it are stale.
            if (!m_isHeld[*it])
                continue;
            m_isHeld[*it] = false;
            if (isButton(*it))
                input.mouseButton(buttonOf(*it), KeyDirection::Up);
            else
                input.key(*it, KeyDirection::Up);
        }
        m_presses.clear();
    }

private:
    static constexpr size_t kCodes = 256;

    // Keeps the latest press of each held code, in order.
    void compact()
    {
        std::array<bool, kCodes> seen{};
        std::vector<uint8_t> kept;
        for (auto it = m_presses.rbegin(); it != m_presses.rend(); ++it) {
            if (m_isHeld[*it] && !seen[*it]) {
                seen[*it] = true;
                kept.push_back(*it);
            }
        }
        m_presses.assign(kept.rbegin(), kept.rend());
    }

    std::vector<uint8_t> m_presses;
    std::array<bool, kCodes> m_isHeld{};
};

void playStep(const MacroEvent& step, HostInput& input, HeldCodes& held)
{
    KeyDirection direction;
    if (step.action == MacroAction::Press) {
        direction = KeyDirection::Down;
        held.press(step.code);
    } else if (step.action == MacroAction::Release) {
        direction = KeyDirection::Up;
        held.release(step.code);
    } else {
        return;
    }
    if (isButton(step.code))
        input.mouseButton(buttonOf(step.code), direction);
    else
        input.key(step.code, direction);
}

} // namespace

bool playMacro(const MacroRecord& record, HostInput& input, WaitClock& clock)
{
    const int repetitions = record.repeatFlag == 0 ? 1 : record.repeatCount();
    const size_t steps = std::min<size_t>(record.eventCount, MacroRecord::kStepSlots);
    HeldCodes held;
    auto deadline = clock.now();
    for (int r = 0; r < repetitions; ++r) {
        for (size_t k = 0; k < steps; ++k) {
            const MacroEvent step = record.event(k);
            playStep(step, input, held);
            deadline += std::chrono::milliseconds(step.delayMs);
            if (!clock.sleepUntil(deadline)) {
                held.releaseAll(input);
                return false;
            }
        }
    }
    return true;
}

} // namespace z3
