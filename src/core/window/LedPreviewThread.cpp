#include "core/window/LedPreviewThread.h"

namespace z3 {
namespace {

bool colourPageShown(const ConfigModel& model)
{
    return model.currentPage == Page::Colour;
}

} // namespace

LedPreviewThread::LedPreviewThread(const ConfigModel& model, std::function<void()> repaint, Timing timing)
    : m_model(model)
    , m_repaint(std::move(repaint))
    , m_timing(timing)
    , m_thread([this] { run(); })
{ }

LedPreviewThread::~LedPreviewThread()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void LedPreviewThread::startIfIdle()
{
    if (m_running.exchange(true))
        return;
    {
        std::lock_guard lock(m_mutex);
        m_requested = true;
    }
    m_wake.notify_all();
}

void LedPreviewThread::run()
{
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_requested || m_stopping; });
            if (m_stopping)
                return;
            m_requested = false;
        }
        animate();
        m_running = false;
    }
}

bool LedPreviewThread::wait(std::chrono::milliseconds duration)
{
    std::unique_lock lock(m_mutex);
    return !m_wake.wait_for(lock, duration, [this] { return m_stopping; });
}

void LedPreviewThread::animate()
{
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
            if (!wait(m_timing.stageChange))
                return;
        } else if (m_dark) {
            m_dark = false;
        } else {
            m_dark = true;
            m_colour = nextLedColour(m_colour.load());
        }
        m_repaint();
        if (!wait(m_model.appliedLedStatus == 1 ? m_timing.fastPhase : m_timing.phase))
            return;
    }
}

} // namespace z3
