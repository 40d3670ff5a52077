// The state the desktop sees is taken from the model with every number in
// its range, whatever a hand-edited config.ini put there.
#include "core/state/MouseState.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

TEST(MouseState, ClampsWhatAHandEditedFileMayHold)
{
    struct Case {
        const char* name;
        int32_t profileIndex;
        int32_t dpiLevel;
        int32_t wheel;
        int32_t profile;
        int32_t dpiStage;
        uint8_t wheelOut;
    };
    const Case cases[] = {
        {"in range", 3, 2, 1, 3, 3, 1},
        {"no CurConfig", 0, 0, 0, 1, 1, 0},
        {"profile too high", 9, 3, 7, 5, 4, 1},
        {"negative level", 2, -5, -1, 2, 1, 1},
        {"level too high", 5, 12, 0, 5, 4, 0},
    };
    for (const auto& c : cases) {
        ConfigModel model;
        model.profileIndex = c.profileIndex;
        model.dpiLevel = c.dpiLevel;
        model.wheelStatus = c.wheel;
        const MouseState state = mouseStateOf(model, true, "");
        EXPECT_EQ(state.profile, c.profile) << c.name;
        EXPECT_EQ(state.dpiStage, c.dpiStage) << c.name;
        EXPECT_EQ(state.wheel, c.wheelOut) << c.name;
    }
}

// The stages show what the mouse runs (the applied values), enabled only
// with a flag of exactly 1; unknown codes read as the window shows them.
TEST(MouseState, StagesAreTheAppliedValuesWithTheirFlags)
{
    ConfigModel model;
    const uint8_t applied[] = {0, 3, 9, 4};
    const uint8_t enabled[] = {1, 0, 2, 1};
    for (int stage = 1; stage <= kStageCount; ++stage) {
        model.appliedDpiStageValue[stage] = applied[stage - 1];
        model.dpiStageValue[stage] = 1; // edited, not applied: not shown
        model.dpiStageEnabled[stage] = enabled[stage - 1];
    }
    model.dpiLevel = 3;
    const MouseState state = mouseStateOf(model, false, "xtest: X11 session");
    const std::array<DpiStageState, kStageCount> want{
        {{3200, true}, {2000, false}, {1200, false}, {2400, true}}};
    EXPECT_EQ(state.stages, want);
    EXPECT_EQ(state.dpi(), 2400);
    EXPECT_FALSE(state.connected);
    EXPECT_EQ(state.hostInput, "xtest: X11 session");
}

} // namespace
} // namespace z3
