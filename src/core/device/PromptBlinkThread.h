#pragma once

#include "core/app/ProgramUi.h"
#include "core/config/ConfigModel.h"
#include "core/device/PacedWorker.h"

#include <chrono>

namespace z3 {

// Blinks the button number of the status prompt while the host actions wait
// for the mouse's arming report: while `driverRunning` is false and the main
// page is shown, it inverts `promptBlinkOn` and repaints every half second,
// checking the page after every six phases. When it ends it leaves
// `promptBlinkOn` true and clears `promptBlinkRunning`.
//
// One worker thread serves every start: a start while a blink is running
// lets that blink go on (it is already doing what the new one would), so two
// blinks never fight over the phase. Whoever starts sets
// `promptBlinkRunning` first (see start()).
class PromptBlinkThread {
public:
    // `clock` (default: the steady clock) times the phases and must outlive
    // this object.
    PromptBlinkThread(ConfigModel& model, ProgramUi& ui,
        std::chrono::milliseconds phase = std::chrono::milliseconds(500), WaitClock* clock = nullptr);

    PromptBlinkThread(const PromptBlinkThread&) = delete;
    PromptBlinkThread& operator=(const PromptBlinkThread&) = delete;

    // Sets `promptBlinkRunning` and starts a blink; returns at once. Any
    // thread.
    void start();

    // For the UI's own starts (start-up, switch to the main page): starts
    // only when no blink is running.
    void startIfIdle();

    // Blocks until no blink runs or is asked for.
    void waitUntilIdle() { m_worker.waitUntilIdle(); }

private:
    void blink();

    ConfigModel& m_model;
    ProgramUi& m_ui;
    const std::chrono::milliseconds m_phase;
    PacedWorker m_worker; // last: its thread uses the members above
};

} // namespace z3
