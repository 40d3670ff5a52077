/*
 * Checks that FocusSwitcher turns a focus change into the same calls the window's own controls
 * make: selectProfile with the ruled profile, then apply, then one repaint. A fake MainCommands
 * records each call as text. Focusing the program's own window, or a busy spell that starts and
 * ends, must add no call.
 */
#include "core/apprules/FocusSwitcher.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace z3 {
namespace {

// The window's commands, recording the calls in order.
struct RecordingCommands final : MainCommands {
    explicit RecordingCommands(ConfigModel& model)
        : model(model)
    { }
    void saveProfile() override { calls.push_back("save"); }
    void storeLevelAndReloadApplied() override { calls.push_back("store"); }
    // Records the model's profile at the moment of apply, so "apply 3" shows that selectProfile
    // changed the model before apply ran.
    void apply() override { calls.push_back("apply " + std::to_string(model.profileIndex)); }
    void selectProfile(int32_t number) override
    {
        model.profileIndex = number;
        calls.push_back("select " + std::to_string(number));
    }
    void importProfile(const std::string&) override { }
    void exportProfile(const std::string&) override { }
    void resetToDefaults() override { }

    ConfigModel& model;
    std::vector<std::string> calls;
};

TEST(FocusSwitcherTest, ASwitchSelectsAppliesAndRepaintsLikeTheWindowsButtons)
{
    ConfigModel model;
    model.profileIndex = 1;
    RecordingCommands commands(model);
    int repaints = 0;
    // The first argument gives process id 1 and the name zerrat-z3 as the program's own; the
    // lambda counts repaints.
    FocusSwitcher switcher({1, {"zerrat-z3"}}, model, commands, [&] { ++repaints; });
    AppRules rules;
    rules.set("game", 3);
    switcher.rulesChanged(rules);

    switcher.focusChanged(FocusedWindow{.wmClass = "game", .pid = 7});
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"select 3", "apply 3"}));
    EXPECT_EQ(repaints, 1);

    // The user picks profile 2 in the window; focusing the program's own
    // window and a busy spell do not undo it.
    model.profileIndex = 2;
    switcher.focusChanged(FocusedWindow{.wmClass = "zerrat-z3", .pid = 1});
    switcher.busyChanged(true);
    switcher.busyChanged(false);
    // Still only the two calls from the game's focus: no save, store, select or apply followed.
    EXPECT_EQ(commands.calls.size(), 2u);
    EXPECT_EQ(model.profileIndex, 2);
}

} // namespace
} // namespace z3
