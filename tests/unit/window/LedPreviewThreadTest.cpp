#include "core/window/LedPreviewThread.h"

#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace z3 {
namespace {

using namespace std::chrono_literals;

// Records what the preview shows at each repaint request, so a test can
// wait for a number of phases instead of sleeping.
class PhaseLog {
public:
    void record(int colour, bool dark)
    {
        std::lock_guard lock(m_mutex);
        m_phases.push_back(dark ? -1 : colour);
        m_changed.notify_all();
    }
    // The first `count` phases (-1 for dark), waiting up to two seconds.
    std::vector<int> first(size_t count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, 2s, [&] { return m_phases.size() >= count; });
        return {m_phases.begin(),
            m_phases.begin() + static_cast<std::ptrdiff_t>(std::min(count, m_phases.size()))};
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<int> m_phases;
};

class LedPreviewThreadTest : public ::testing::Test {
protected:
    LedPreviewThreadTest() { model.currentPage = Page::Colour; }

    ConfigModel model;
    PhaseLog log;
    LedPreviewThread preview{
        model, [this] { log.record(static_cast<int>(preview.colour()), preview.dark()); }, {2ms, 1ms, 5ms}};
};

TEST_F(LedPreviewThreadTest, BlinkingModesAlternateDarkAndTheNextColour)
{
    model.appliedLedStatus = 0;
    model.dpiLevel = 1;
    preview.startIfIdle();
    // Dark with the colour moved on, lit in it, dark again, the next colour.
    EXPECT_EQ(log.first(6), (std::vector<int>{-1, 2, -1, 3, -1, 0}));
    model.currentPage = Page::Main;
}

TEST_F(LedPreviewThreadTest, SteadyModesFollowTheActiveStage)
{
    model.appliedLedStatus = 2;
    model.dpiLevel = 3;
    preview.startIfIdle();
    EXPECT_EQ(log.first(2), (std::vector<int>{3, 3}));
    model.appliedLedStatus = 3;
    const auto phases = log.first(40);
    EXPECT_EQ(phases.back(), -1); // mode 3: dark, steadily
    model.currentPage = Page::Main;
}

TEST_F(LedPreviewThreadTest, StageChangeShowsTheNewStagesColourFirst)
{
    // Long phases, so the change surely lands while the first one lasts.
    PhaseLog slow;
    LedPreviewThread preview{
        model, [&] { slow.record(static_cast<int>(preview.colour()), preview.dark()); }, {200ms, 200ms, 5ms}};
    model.appliedLedStatus = 1;
    model.dpiLevel = 0;
    preview.startIfIdle();
    EXPECT_EQ(slow.first(1), std::vector<int>{-1}); // dark, colour moved on to 1
    model.dpiLevel = 3;
    // Not the cycle's next colour (1) but the new stage's, shown twice: at
    // the change and after it held.
    EXPECT_EQ(slow.first(3), (std::vector<int>{-1, 3, 3}));
    model.currentPage = Page::Main;
}

TEST_F(LedPreviewThreadTest, EndsAfterThePageIsLeftAndStartsOnlyOnce)
{
    model.appliedLedStatus = 0;
    preview.startIfIdle();
    preview.startIfIdle(); // a second start while running does nothing
    log.first(2);
    EXPECT_TRUE(preview.running());
    model.currentPage = Page::Main;
    for (int i = 0; i < 200 && preview.running(); ++i)
        std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(preview.running());
}

} // namespace
} // namespace z3
