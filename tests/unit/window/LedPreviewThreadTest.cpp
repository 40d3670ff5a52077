#include "core/window/LedPreviewThread.h"

#include "support/FakeClocks.h"

#include <chrono>
#include <gtest/gtest.h>
#include <vector>

namespace z3 {
namespace {

using namespace std::chrono_literals;

// One phase of the preview: what it shows (-1 for dark) and how long it
// holds that.
struct Phase {
    int shown;
    std::chrono::milliseconds held;
    bool operator==(const Phase&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Phase& p)
{
    return out << "{" << p.shown << ", " << p.held.count() << " ms}";
}

// The preview on a stepped clock: each phase is looked at while the worker
// sleeps on it, so the model can change between two phases without racing.
class LedPreviewThreadTest : public ::testing::Test {
protected:
    LedPreviewThreadTest() { model.currentPage = Page::Colour; }
    ~LedPreviewThreadTest() override { leavePage(); }

    // The next `count` phases; the worker sleeps in the last one on return.
    std::vector<Phase> phases(int count)
    {
        std::vector<Phase> out;
        for (int i = 0; i < count; ++i) {
            if (m_seen > 0)
                clock.finishWait();
            std::chrono::milliseconds held{};
            if (!clock.awaitWait(++m_seen, &held))
                break;
            out.push_back({preview.dark() ? -1 : static_cast<int>(preview.colour()), held});
        }
        return out;
    }

    // Leaves the colour page and lets the current phase end.
    void leavePage()
    {
        model.currentPage = Page::Main;
        clock.finishWait();
        preview.waitUntilIdle();
    }

    ConfigModel model;
    test::SteppedClock clock;
    LedPreviewThread preview{model, [] {}, LedPreviewThread::Timing{}, &clock};

private:
    int m_seen = 0;
};

TEST_F(LedPreviewThreadTest, BlinkingModesAlternateDarkAndTheNextColour)
{
    model.appliedLedStatus = 0;
    model.dpiLevel = 1;
    preview.startIfIdle();
    // Dark with the colour moved on, lit in it, dark again, the next colour.
    EXPECT_EQ(phases(6),
        (std::vector<Phase>{
            {-1, 1200ms}, {2, 1200ms}, {-1, 1200ms}, {3, 1200ms}, {-1, 1200ms}, {0, 1200ms}}));
    model.appliedLedStatus = 1; // the fast mode: shorter phases from the next one on
    EXPECT_EQ(phases(2), (std::vector<Phase>{{-1, 800ms}, {1, 800ms}}));
}

TEST_F(LedPreviewThreadTest, SteadyModesFollowTheActiveStage)
{
    model.appliedLedStatus = 2;
    model.dpiLevel = 3;
    preview.startIfIdle();
    EXPECT_EQ(phases(2), (std::vector<Phase>{{3, 1200ms}, {3, 1200ms}}));
    model.dpiLevel = 1;
    EXPECT_EQ(phases(1), (std::vector<Phase>{{1, 1200ms}}));
    model.appliedLedStatus = 3; // dark, steadily
    EXPECT_EQ(phases(2), (std::vector<Phase>{{-1, 1200ms}, {-1, 1200ms}}));
}

TEST_F(LedPreviewThreadTest, StageChangeShowsTheNewStagesColourFirst)
{
    model.appliedLedStatus = 1;
    model.dpiLevel = 0;
    preview.startIfIdle();
    EXPECT_EQ(phases(1), (std::vector<Phase>{{-1, 800ms}})); // dark, colour moved on to 1
    model.dpiLevel = 3;
    // Not the cycle's next colour (1) but the new stage's, held for the
    // stage change, then once more for a phase.
    EXPECT_EQ(phases(3), (std::vector<Phase>{{3, 2000ms}, {3, 800ms}, {-1, 800ms}}));
}

TEST_F(LedPreviewThreadTest, EndsAfterThePageIsLeftAndStartsAgainOnTheNextVisit)
{
    model.appliedLedStatus = 0;
    preview.startIfIdle();
    preview.startIfIdle(); // a second start while running does nothing
    EXPECT_EQ(phases(1).size(), 1u);
    EXPECT_TRUE(preview.running());
    leavePage();
    EXPECT_FALSE(preview.running());
    EXPECT_EQ(clock.waits(), 1);

    model.currentPage = Page::Colour;
    preview.startIfIdle();
    EXPECT_EQ(phases(1).size(), 1u);
    EXPECT_TRUE(preview.running());
}

} // namespace
} // namespace z3
