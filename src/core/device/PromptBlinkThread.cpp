/*
 * Blinks the arming prompt through a PacedWorker while the main page is shown and the host actions
 * are not armed. The model's promptBlinkRunning flag is set on start and cleared by the worker's
 * onIdle, so startIfIdle starts a blink only when none is running.
 */
#include "core/device/PromptBlinkThread.h"

namespace z3 {

namespace {

// The page and arming state are checked every six phases, so a blink ends up to six phases after
// the user leaves the main page or arms the mouse.
constexpr int kPhasesPerPageCheck = 6;

bool onMainPage(const ConfigModel& model)
{
    return model.currentPage == Page::Main;
}

} // namespace

PromptBlinkThread::PromptBlinkThread(
    ConfigModel& model, ProgramUi& ui, std::chrono::milliseconds phase, WaitClock* clock)
    : m_model(model)
    , m_ui(ui)
    , m_phase(phase)
    // A start that came in while a blink was ending runs another one;
    // otherwise the blink is over.
    , m_worker([this] { blink(); }, [this] { m_model.promptBlinkRunning = false; }, clock)
{ }

void PromptBlinkThread::start()
{
    m_model.promptBlinkRunning = true;
    m_worker.request();
}

void PromptBlinkThread::startIfIdle()
{
    // The exchange lets only one of several concurrent callers start the blink.
    if (!m_model.promptBlinkRunning.exchange(true))
        start();
}

void PromptBlinkThread::blink()
{
    while (onMainPage(m_model) && !m_model.driverRunning) {
        for (int i = 0; i < kPhasesPerPageCheck; ++i) {
            m_model.promptBlinkOn = !m_model.promptBlinkOn;
            m_ui.requestRepaint();
            // False when the worker is being destroyed; the check below then leaves the outer loop
            // too.
            if (!m_worker.wait(m_phase))
                break;
        }
        if (m_worker.stopping())
            break;
    }
    // A blink always ends with the prompt shown.
    m_model.promptBlinkOn = true;
}

} // namespace z3
