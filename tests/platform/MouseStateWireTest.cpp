// The mouse's state as bus properties: a change names only what changed,
// and a reader takes back only well-typed values, clamped to their range.
#include "platform/bus/MouseStateWire.h"

#include <gtest/gtest.h>

namespace z3::bus {
namespace {

MouseState sample()
{
    MouseState state;
    state.connected = true;
    state.profile = 2;
    state.dpiStage = 3;
    state.stages = {{{1200, true}, {1600, true}, {2400, true}, {3200, false}}};
    state.ledMode = 1;
    state.hostInput = "xtest: X11 session";
    return state;
}

TEST(MouseStateWire, AChangeNamesOnlyWhatChanged)
{
    struct Case {
        const char* name;
        void (*change)(MouseState&);
        QStringList keys;
    };
    const Case cases[] = {
        {"nothing", [](MouseState&) {}, {}},
        {"profile and its stage",
            [](MouseState& s) {
                s.profile = 4;
                s.dpiStage = 1;
            },
            {"DpiStage", "Profile"}},
        {"a stage's flag", [](MouseState& s) { s.stages[3].enabled = true; }, {"DpiStages"}},
        {"the mouse gone", [](MouseState& s) { s.connected = false; }, {"Connected"}},
        {"host input", [](MouseState& s) { s.hostInput = "uinput"; }, {"HostInput"}},
    };
    for (const auto& c : cases) {
        MouseState after = sample();
        c.change(after);
        QStringList keys = changedProperties(sample(), after).keys();
        keys.sort();
        EXPECT_EQ(keys, c.keys) << c.name;
        // Applied to the old state, the change gives the new one.
        EXPECT_EQ(stateFromProperties(changedProperties(sample(), after), sample()), after) << c.name;
    }
}

TEST(MouseStateWire, AReaderKeepsWhatIsMissingIllTypedOrOutOfRange)
{
    const QVariantMap odd{
        {QStringLiteral("Profile"), QVariant::fromValue(uchar{9})},  // clamped to 5
        {QStringLiteral("DpiStage"), QVariant::fromValue(uchar{0})}, // clamped to 1
        {QStringLiteral("Connected"), QStringLiteral("yes")},        // not a b: kept
        {QStringLiteral("LedMode"), 3},                              // an i, not a y: kept
        {QStringLiteral("DpiStages"), QStringLiteral("a(qb)")},      // not a list: kept
    };
    const MouseState read = stateFromProperties(odd, sample());
    MouseState want = sample();
    want.profile = 5;
    want.dpiStage = 1;
    EXPECT_EQ(read, want);
}

} // namespace
} // namespace z3::bus
