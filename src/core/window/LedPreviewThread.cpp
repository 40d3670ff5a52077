/*
 * Runs the colour page's LED preview on a PacedWorker thread. startIfIdle claims m_running
 * atomically and asks the worker for one run of animate. Each pass of animate reads the model,
 * sets the colour and dark flags, asks for a repaint and waits one phase, until the colour page is
 * left.
 */
#include "core/window/LedPreviewThread.h"

namespace z3 {
namespace {

bool colourPageShown(const ConfigModel& model)
{
    return model.currentPage == Page::Colour;
}

} // namespace

LedPreviewThread::LedPreviewThread(
    const ConfigModel& model, std::function<void()> repaint, Timing timing, WaitClock* clock)
    : m_model(model)
    , m_repaint(std::move(repaint))
    , m_timing(timing)
    , m_worker([this] { animate(); }, [this] { m_running = false; }, clock)
{ }

void LedPreviewThread::startIfIdle()
{
    // exchange lets only the caller that turns m_running from false to true request a run. The
    // worker's second callback sets it back to false.
    if (!m_running.exchange(true))
        m_worker.request();
}

void LedPreviewThread::animate()
{
    // Starting from the current level keeps the first pass from counting as a stage change.
    int32_t last = m_model.dpiLevel;
    m_colour = ledColourOfLevel(last);
    while (colourPageShown(m_model)) {
        const int32_t level = m_model.dpiLevel;
        const uint8_t mode = m_model.appliedLedStatus;
        if (mode == 3) {
            m_dark = true;
            m_colour = ledColourOfLevel(level);
        } else if (mode == 2) {
            m_dark = false;
            m_colour = ledColourOfLevel(level);
        } else if (level != last) {
            m_colour = ledColourOfLevel(level);
            m_dark = false;
            m_repaint();
            last = level;
            if (!m_worker.wait(m_timing.stageChange))
                return;
        } else if (m_dark) {
            m_dark = false;
        } else {
            m_dark = true;
            m_colour = nextLedColour(m_colour.load());
        }
        m_repaint();
        // The wait length follows the mode in effect at this moment: mode 1 uses fastPhase, every
        // other mode uses phase.
        if (!m_worker.wait(m_model.appliedLedStatus == 1 ? m_timing.fastPhase : m_timing.phase))
            return;
    }
}

} // namespace z3
