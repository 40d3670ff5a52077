#pragma once

#include "core/device/WaitClock.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace z3::test {

// A clock that never waits: each wait moves time to its deadline. For
// loops that must not spend real time (benchmarks, fuzz targets).
class InstantClock final : public WaitClock {
public:
    TimePoint now() const override { return m_now; }
    bool sleepUntil(TimePoint deadline) override
    {
        m_now = std::max(m_now, deadline);
        return true;
    }

private:
    TimePoint m_now{};
};

// A clock that never waits and records the deadlines: each wait moves time
// to its deadline plus `oversleep`, the way a real sleep overshoots, and
// runs `onWait` with the wait's 1-based number (to act in mid-sequence).
class FakeWaitClock final : public WaitClock {
public:
    TimePoint now() const override { return m_now; }
    bool sleepUntil(TimePoint deadline) override
    {
        deadlines.push_back(deadline);
        m_now = std::max(m_now, deadline) + oversleep;
        if (onWait)
            onWait(deadlines.size());
        return deadlines.size() != interruptAtWait;
    }
    void advance(std::chrono::milliseconds d) { m_now += d; }

    std::chrono::milliseconds oversleep{0};
    size_t interruptAtWait = 0; // 1-based; 0 never
    std::function<void(size_t)> onWait;
    std::vector<TimePoint> deadlines;

private:
    TimePoint m_now{};
};

// A clock that a test steps: a wait blocks until the test moves time to its
// deadline, so a worker thread on it runs exactly one phase per step and
// the test looks at each phase while the worker sleeps.
class SteppedClock final : public WaitClock {
public:
    TimePoint now() const override
    {
        std::lock_guard lock(m_mutex);
        return m_now;
    }
    bool sleepUntil(TimePoint deadline) override
    {
        std::unique_lock lock(m_mutex);
        ++m_waits;
        m_deadline = deadline;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_now >= deadline || m_interrupted; });
        return !m_interrupted;
    }
    void interrupt() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_interrupted = true;
        }
        m_changed.notify_all();
    }

    // Waits until the worker sleeps for the `count`-th time in all and
    // returns how long it sleeps; false after a minute without it (a hung
    // worker, so that the test fails instead of hanging).
    bool awaitWait(int count, std::chrono::milliseconds* duration = nullptr)
    {
        std::unique_lock lock(m_mutex);
        if (!m_changed.wait_for(lock, std::chrono::minutes(1), [&] { return m_waits >= count; }))
            return false;
        if (duration)
            *duration = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - m_now);
        return true;
    }
    // Ends the current wait: time moves to its deadline.
    void finishWait()
    {
        {
            std::lock_guard lock(m_mutex);
            m_now = std::max(m_now, m_deadline);
        }
        m_changed.notify_all();
    }
    int waits() const
    {
        std::lock_guard lock(m_mutex);
        return m_waits;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    TimePoint m_now{};
    TimePoint m_deadline{};
    int m_waits = 0;
    bool m_interrupted = false;
};

} // namespace z3::test
