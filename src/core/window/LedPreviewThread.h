#pragma once

#include "core/config/ConfigModel.h"
#include "core/device/PacedWorker.h"
#include "core/window/LedColour.h"

#include <atomic>
#include <chrono>
#include <functional>

namespace z3 {

// Animates the LED preview of the colour page the way the mouse shows the
// LED mode in effect (`appliedLedStatus`): mode 3 dark, mode 2 steadily the
// colour of the active DPI stage, modes 0 and 1 alternating dark and lit
// phases (1200 ms, or 800 ms in mode 1), each lit phase in the next colour.
// A change of the active stage shows that stage's colour for 2000 ms first.
// It runs while the colour page is shown and ends at the first check after
// the page was left.
//
// Threads: one worker serves every start; it writes only `colour()` and
// `dark()` and asks for a repaint through `repaint`, which must not touch
// widgets (post to the UI thread). start() from any thread.
class LedPreviewThread {
public:
    struct Timing {
        std::chrono::milliseconds phase{1200};
        std::chrono::milliseconds fastPhase{800};
        std::chrono::milliseconds stageChange{2000};
    };

    // `clock` (default: the steady clock) times the phases and must outlive
    // this object.
    LedPreviewThread(
        const ConfigModel& model, std::function<void()> repaint, Timing timing, WaitClock* clock = nullptr);
    LedPreviewThread(const ConfigModel& model, std::function<void()> repaint)
        : LedPreviewThread(model, std::move(repaint), Timing{})
    { }

    LedPreviewThread(const LedPreviewThread&) = delete;
    LedPreviewThread& operator=(const LedPreviewThread&) = delete;

    // Starts an animation unless one runs; returns at once.
    void startIfIdle();
    bool running() const { return m_running.load(); }
    // Blocks until no animation runs.
    void waitUntilIdle() { m_worker.waitUntilIdle(); }

    // What the preview shows now: a colour, or dark.
    LedColour colour() const { return m_colour.load(); }
    bool dark() const { return m_dark.load(); }

private:
    void animate();

    const ConfigModel& m_model;
    std::function<void()> m_repaint;
    const Timing m_timing;

    std::atomic<LedColour> m_colour{LedColour::Blue};
    std::atomic<bool> m_dark{false};
    std::atomic<bool> m_running{false};
    PacedWorker m_worker; // last: its thread uses the members above
};

} // namespace z3
