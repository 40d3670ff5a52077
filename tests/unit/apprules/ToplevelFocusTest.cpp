#include "core/apprules/ToplevelFocus.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

// A compositor in miniature: toplevels that appear, change in batches that
// end in "done", and go.
class ToplevelFocusTest : public ::testing::Test {
protected:
    void open(ToplevelFocus::Handle h, std::string_view appId, bool active = false)
    {
        focus.added(h);
        focus.appId(h, appId);
        focus.title(h, std::string(appId) + " window");
        focus.activated(h, active);
        focus.done(h);
    }
    void activate(ToplevelFocus::Handle h, bool on)
    {
        focus.activated(h, on);
        focus.done(h);
    }
    // What the backend reports after a burst: "-" nothing changed, "" no
    // window focused, else the focused app id.
    std::string change()
    {
        const auto changed = focus.takeChange();
        if (!changed)
            return "-";
        return *changed ? (*changed)->appId : "";
    }

    ToplevelFocus focus;
};

TEST_F(ToplevelFocusTest, ABurstThatMovesTheFocusIsOneChange)
{
    open(1, "foot", true);
    open(2, "firefox");
    EXPECT_EQ(change(), "foot");
    EXPECT_EQ(change(), "-");
    // The old window loses "activated" before the new one gets it: one
    // change, never a detour through "nothing focused".
    activate(1, false);
    activate(2, true);
    EXPECT_EQ(change(), "firefox");
    activate(2, false);
    EXPECT_EQ(change(), "");
}

TEST_F(ToplevelFocusTest, OnlyDoneCommitsAndATitleAloneIsNoNewFocus)
{
    open(1, "foot", true);
    EXPECT_EQ(change(), "foot");
    focus.title(1, "vim");
    focus.done(1);
    EXPECT_EQ(change(), "-");
    focus.appId(1, "org.codeberg.dnkl.foot");
    EXPECT_EQ(change(), "-") << "not committed yet";
    focus.done(1);
    EXPECT_EQ(change(), "org.codeberg.dnkl.foot");
}

TEST_F(ToplevelFocusTest, ClosingTheFocusedWindowOrSeveralActiveOnesResolve)
{
    open(1, "foot", true);
    open(2, "firefox", true); // a second seat: the latest activation counts
    EXPECT_EQ(change(), "firefox");
    focus.closed(2);
    EXPECT_EQ(change(), "foot");
    focus.closed(1);
    EXPECT_EQ(change(), "");
    // Events of unknown or closed handles are ignored.
    focus.appId(1, "ghost");
    activate(1, true);
    EXPECT_EQ(change(), "-");
}

TEST_F(ToplevelFocusTest, TheNumberOfToplevelsAndTheirTextsAreBounded)
{
    for (ToplevelFocus::Handle h = 1; h <= ToplevelFocus::kMaxToplevels; ++h)
        EXPECT_TRUE(focus.added(h));
    EXPECT_FALSE(focus.added(ToplevelFocus::kMaxToplevels + 1));
    focus.appId(1, std::string(100000, 'a'));
    focus.title(1, std::string(100000, 'b'));
    activate(1, true);
    const auto changed = focus.takeChange();
    ASSERT_TRUE(changed && *changed);
    EXPECT_EQ((*changed)->appId.size(), FocusedWindow::kMaxTextBytes);
    EXPECT_EQ((*changed)->title.size(), FocusedWindow::kMaxTextBytes);
}

} // namespace
} // namespace z3
