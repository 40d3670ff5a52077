/*
 * key and mouseButton each format one event and pass it to record. record is the only place that
 * appends to events and charges the optional clock, so with no clock, or a zero cost, fake time
 * does not move.
 */
#pragma once

#include "core/host/HostInput.h"
#include "support/FakeClocks.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace z3::test {

// Records injected input as "down A0" / "up 11" / "button left down", and
// optionally spends fake time per event (injection cost).
class RecordingInput final : public HostInput {
public:
    explicit RecordingInput(FakeWaitClock* clock = nullptr, std::chrono::milliseconds cost = {})
        : m_clock(clock)
        , m_cost(cost)
    { }
    void key(int vkCode, KeyDirection direction) override
    {
        char text[16];
        // The code is printed as uppercase hex with at least two digits, so 0x41 going down
        // records "down 41". Any int fits the buffer: "down " plus 8 hex digits plus the
        // terminator is 14 bytes.
        std::snprintf(text, sizeof text, "%s %02X", direction == KeyDirection::Down ? "down" : "up", vkCode);
        record(text);
    }
    void mouseButton(MouseButton button, KeyDirection direction) override
    {
        // Any button other than Left or Right is recorded as "middle".
        const char* name = button == MouseButton::Left ? "left"
            : button == MouseButton::Right             ? "right"
                                                       : "middle";
        record(std::string("button ") + name + (direction == KeyDirection::Down ? " down" : " up"));
    }

    std::vector<std::string> events;

private:
    void record(std::string event)
    {
        events.push_back(std::move(event));
        if (m_clock)
            m_clock->advance(m_cost);
    }
    // The clock is not owned and must outlive this object when one is given.
    FakeWaitClock* m_clock;
    std::chrono::milliseconds m_cost;
};

} // namespace z3::test
