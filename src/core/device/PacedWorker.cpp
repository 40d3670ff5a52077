/*
 * Runs a self-pacing job on one lazily started thread. request marks a run as wanted and wakes
 * run, which clears the mark, runs the job unlocked, and calls onIdle under the lock only when no
 * new request came in meanwhile. The destructor sets m_stopping, wakes both condition variables'
 * waiters and interrupts the clock, so a job blocked in wait() returns false and ends.
 */
#include "core/device/PacedWorker.h"

namespace z3 {

PacedWorker::PacedWorker(std::function<void()> job, std::function<void()> onIdle, WaitClock* clock)
    : m_job(std::move(job))
    , m_onIdle(std::move(onIdle))
    , m_clock(clock ? *clock : m_steadyClock)
{ }

PacedWorker::~PacedWorker()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock so run's wait predicate cannot miss it between its check and its
        // sleep.
        m_stopping = true;
    }
    m_wake.notify_all();
    m_clock.interrupt();
    if (m_thread.joinable())
        m_thread.join();
}

void PacedWorker::request()
{
    {
        std::lock_guard lock(m_mutex);
        m_requested = true;
        // The thread is created under the lock, so two concurrent first requests make only one
        // thread.
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_all();
}

bool PacedWorker::wait(std::chrono::milliseconds duration)
{
    if (stopping())
        return false;
    // Checked again after the sleep, because destruction can begin while the sleep ends normally.
    return m_clock.sleepUntil(m_clock.now() + duration) && !stopping();
}

bool PacedWorker::stopping() const
{
    std::lock_guard lock(m_mutex);
    return m_stopping;
}

void PacedWorker::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    // Also returns once stopping, so a waiter is not left blocked after the worker has stopped.
    m_idle.wait(lock, [this] { return (!m_requested && !m_busy) || m_stopping; });
}

void PacedWorker::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_requested || m_stopping; });
        if (m_stopping)
            break;
        // Cleared before the job runs, so a request made during the job sets it again and causes
        // one more run.
        m_requested = false;
        m_busy = true;
        // The lock is released during the job so that request, wait and stopping do not block on
        // it.
        lock.unlock();
        m_job();
        lock.lock();
        m_busy = false;
        if (!m_requested) {
            m_onIdle();
            m_idle.notify_all();
        }
    }
    // Wakes idle waiters whose predicate now holds through m_stopping.
    m_idle.notify_all();
}

} // namespace z3
