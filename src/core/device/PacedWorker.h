#pragma once

#include "core/device/WaitClock.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace z3 {

// One worker thread for a job that paces itself on a clock (an animation):
// request() runs the job; a request made while it runs runs it once more
// after it ends. The job waits only through wait(), so an injected clock
// decides how long a pause takes (tests step a fake one) and destruction
// cuts a pause short. The thread starts with the first request, so an
// owner that never animates costs no thread.
class PacedWorker {
public:
    // `job` runs on the worker; `onIdle` runs under the worker's lock when a
    // job ended and no new request came in (owners clear their "running"
    // flag there, so a concurrent start either sees it set or is run).
    // `clock` (default: the steady clock) must outlive the worker.
    PacedWorker(std::function<void()> job, std::function<void()> onIdle, WaitClock* clock = nullptr);
    ~PacedWorker();

    PacedWorker(const PacedWorker&) = delete;
    PacedWorker& operator=(const PacedWorker&) = delete;

    // Asks for a run of the job; returns at once. Any thread.
    void request();

    // For the job: waits `duration` on the clock; false when the worker is
    // being destroyed (the job should end).
    bool wait(std::chrono::milliseconds duration);
    bool stopping() const;

    // Blocks until no job runs and none is asked for.
    void waitUntilIdle();

private:
    void run();

    std::function<void()> m_job;
    std::function<void()> m_onIdle;
    SteadyWaitClock m_steadyClock;
    WaitClock& m_clock;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    bool m_requested = false;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace z3
