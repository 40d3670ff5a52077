/*
 * Checks ProfileFollower, which, given the current profile, answers each focus, busy or rules
 * change with a profile to switch to, or nullopt for none. The fixture plays the program: take
 * writes any returned profile into current, so later calls see the switch.
 */
#include "core/apprules/ProfileFollower.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

constexpr int64_t kOwnPid = 4242;

FocusedWindow window(std::string wmClass, int64_t pid = 100)
{
    return FocusedWindow{.wmInstance = wmClass, .wmClass = wmClass, .pid = pid};
}

// A program in miniature: the follower and the current profile, which the
// switches it asks for change.
class ProfileFollowerTest : public ::testing::Test {
protected:
    // Rules: game to 2, browser to 1, any other window to 5; current starts at 1.
    ProfileFollowerTest()
    {
        AppRules rules;
        rules.set("game", 2);
        rules.set("browser", 1);
        rules.defaultProfile = 5;
        follower.rulesChanged(rules, current);
    }

    std::optional<int32_t> take(std::optional<int32_t> target)
    {
        if (target)
            current = *target;
        return target;
    }
    std::optional<int32_t> focus(std::optional<FocusedWindow> w)
    {
        return take(follower.focusChanged(w, current));
    }
    std::optional<int32_t> busy(bool on) { return take(follower.busyChanged(on, current)); }

    // The program's own windows are known by kOwnPid or by the name zerrat-z3.
    ProfileFollower follower{{kOwnPid, {"zerrat-z3"}}};
    int32_t current = 1;
};

TEST_F(ProfileFollowerTest, FocusSwitchesToTheRuleOrTheDefaultOnlyWhenItDiffers)
{
    EXPECT_EQ(focus(window("game")), 2);
    // "Game" matches the game rule regardless of case, and 2 is already current.
    EXPECT_EQ(focus(window("Game", 101)), std::nullopt) << "already current";
    EXPECT_EQ(focus(window("browser")), 1);
    EXPECT_EQ(focus(window("editor")), 5);
    EXPECT_EQ(focus(std::nullopt), std::nullopt) << "the desktop: the default, current already";
    EXPECT_EQ(focus(window("game")), 2);
    EXPECT_EQ(focus(std::nullopt), 5);
}

TEST_F(ProfileFollowerTest, TheProgramsOwnWindowsNeverSwitch)
{
    EXPECT_EQ(focus(window("game")), 2);
    // By process id, or by name whatever the process (a Wayland app id).
    EXPECT_EQ(focus(window("dialog", kOwnPid)), std::nullopt);
    // Matched by name without regard to case, with no process id at all.
    EXPECT_EQ(focus(FocusedWindow{.appId = "Zerrat-Z3"}), std::nullopt);
    EXPECT_EQ(current, 2);
    // The user picks another profile in the window; back in the game the
    // game's rule holds again.
    current = 3;
    // Current is 3 now, so the game's rule 2 differs and is returned again.
    EXPECT_EQ(focus(window("game")), 2);
}

TEST_F(ProfileFollowerTest, WhileBusyASwitchWaitsAndOnlyTheLastFocusCounts)
{
    busy(true);
    EXPECT_EQ(focus(window("game")), std::nullopt);
    EXPECT_EQ(focus(window("browser")), std::nullopt);
    EXPECT_EQ(focus(window("editor")), std::nullopt);
    EXPECT_EQ(current, 1);
    // Only the last focus counts: editor has no rule, so its default 5 is returned when the spell
    // ends.
    EXPECT_EQ(busy(false), 5);
    EXPECT_EQ(busy(false), std::nullopt) << "ending twice switches once";
}

TEST_F(ProfileFollowerTest, ABusySpellWithoutAFocusChangeKeepsTheUsersChoice)
{
    EXPECT_EQ(focus(window("game")), 2);
    busy(true);
    current = 4; // chosen in the window meanwhile
    // No focus changed while busy, so nothing is returned and the profile chosen in the window
    // stays.
    EXPECT_EQ(busy(false), std::nullopt);
    EXPECT_EQ(current, 4);
}

TEST_F(ProfileFollowerTest, RulesTakeEffectAtOnceAndOffStopsSwitching)
{
    EXPECT_EQ(focus(window("game")), 2);
    AppRules rules = follower.rules();
    rules.set("game", 3);
    // A rules change re-evaluates the window focused last, the game, now under rule 3.
    EXPECT_EQ(take(follower.rulesChanged(rules, current)), 3);
    rules.enabled = false;
    EXPECT_EQ(take(follower.rulesChanged(rules, current)), std::nullopt);
    EXPECT_EQ(focus(window("browser")), std::nullopt);
    EXPECT_EQ(focus(std::nullopt), std::nullopt);
    rules.enabled = true;
    rules.defaultProfile.reset(); // stay
    // The last focus was no window, and without a default that keeps the current profile.
    EXPECT_EQ(take(follower.rulesChanged(rules, current)), std::nullopt) << "nothing focused, stay";
    EXPECT_EQ(focus(window("browser")), 1);
    EXPECT_EQ(focus(window("editor")), std::nullopt);
}

TEST(ProfileFollowerStartTest, RulesBeforeAnyFocusSwitchNothing)
{
    ProfileFollower follower({1, {}});
    AppRules rules;
    rules.defaultProfile = 2;
    // Before any focus report a rules change has nothing to evaluate; a later report of no window
    // then yields the default 2.
    EXPECT_EQ(follower.rulesChanged(rules, 1), std::nullopt);
    EXPECT_EQ(follower.focusChanged(std::nullopt, 1), 2);
}

} // namespace
} // namespace z3
