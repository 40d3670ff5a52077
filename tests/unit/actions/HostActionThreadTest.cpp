/*
 * Tests the host side of the button actions: HostActionThread turning input reports into shell
 * calls, key input, DPI steps, profile switches and macro plays. It also covers the stage choice
 * in nextDpiLevel and playMacro's timing and release rules. ListenerFixture builds the listener
 * over DeviceFixture with a recording input, shell and fake wait clock, and collects every line
 * the listener logs in actions. press feeds one report straight to handleReport, so most tests run
 * without the reading thread; the last test starts that thread for real.
 */
#include "core/device/HostActionThread.h"

#include "ActionFakes.h"
#include "core/device/DpiStep.h"
#include "core/device/MacroPlayback.h"
#include "core/keys/VirtualKeys.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

using test::actions::DeviceFixture;
using Events = std::vector<std::string>;
using namespace std::chrono_literals;

// The listener over a DeviceFixture, with recording input, shell and clock.
struct ListenerFixture : DeviceFixture {
    // The listener takes the fake clock, so its waits are recorded rather than slept.
    explicit ListenerFixture(uint16_t featureLength = 8)
        : DeviceFixture(featureLength)
    {
        listener.setClock(clock);
    }

    // Passes the fixture's own recording input, so input.events collects what the listener injects
    // for that report.
    void press(std::vector<uint8_t> report) { listener.handleReport(report, input); }

    MacroStore macros;
    test::actions::RecordingShell shell;
    test::actions::FakeWaitClock clock;
    test::actions::RecordingInput input;
    // Lines the listener logs, in order, through the callback given at its construction.
    std::vector<std::string> actions;
    // Declared last so that every member it refers to already exists. Its input factory hands out
    // a fresh recording input on each call.
    HostActionThread listener{{model, link, session, macros, shell, ui,
                                  [] { return std::make_unique<test::actions::RecordingInput>(); }},
        [this](const std::string& a) { actions.push_back(a); }};
};

// Steps fill consecutive slots from 0, eventCount is the number of steps given, and the repeat
// settings follow. In a step the first value is the code, the second is 1 to press or 2 to
// release, and the third is the pause in milliseconds, as the playback tests show.
MacroRecord macroOf(std::initializer_list<MacroEvent> steps, uint8_t repeatFlag = 0, uint16_t repeatCount = 1)
{
    MacroRecord r = MacroRecord::blank();
    size_t k = 0;
    for (const auto& step : steps)
        r.setEvent(k++, step);
    r.eventCount = static_cast<uint8_t>(steps.size());
    r.repeatFlag = repeatFlag;
    r.setRepeatCount(repeatCount);
    return r;
}

TEST(HostActions, ArmingReportTurnsTheActionsOn)
{
    ListenerFixture f;
    // Code 36 is host-handled, so the apply leaves the actions off until an arming report arrives.
    f.model.buttonFunctionCode[2] = 36;
    f.session.applyConfiguration();
    ASSERT_FALSE(f.model.driverRunning);

    f.press({0x06, 0xF2, 0, 0, 0, 0, 0, 0}); // dropped while off, and said
    f.press({0x05, 0x00});                   // wrong report id
    f.press({0x05, 0xF2});
    f.press({0x06, 0xF7}); // no such button
    f.press({});
    EXPECT_TRUE(f.shell.calls().empty());
    EXPECT_FALSE(f.model.driverRunning);
    const std::string ignored = "ignored button 2: not armed (press button 2 once to arm)";
    // Only button 2's press while off is logged. The wrong id, the unknown button and the empty
    // report leave no trace.
    EXPECT_EQ(f.actions, Events{ignored});

    f.press({0x06}); // a one-byte collection: the missing button byte reads 0
    EXPECT_TRUE(f.model.driverRunning);
    EXPECT_FALSE(f.model.promptBlinkStarted);
    // After arming logs "armed", the same F2 press now reaches button 2's shell action.
    f.press({0x06, 0xF2});
    EXPECT_EQ(f.shell.calls(), Events{"computer"});
    EXPECT_EQ(f.actions, (Events{ignored, "armed", "shell computer"}));

    // Once on, arming reports do nothing and the report id is not checked.
    f.press({0x06, 0x00});
    f.press({0x01, 0xF2});
    EXPECT_EQ(f.actions, (Events{ignored, "armed", "shell computer", "shell computer"}));
}

TEST(HostActions, ButtonBytesSelectTheButton)
{
    ListenerFixture f;
    // Button byte 0xF0 + b selects button b, so F3, F1 and F2 run codes 39, 37 and 38 in that
    // order. F0, F7 and 01 select nothing.
    for (int b = 1; b <= 6; ++b)
        f.model.buttonFunctionCode[b] = 35 + b; // 36..41: shell actions and profile switch
    f.model.buttonFunctionCode[1] = 37;
    f.model.buttonFunctionCode[2] = 38;
    f.model.buttonFunctionCode[3] = 39;
    f.press({0x06, 0xF3});
    f.press({0x06, 0xF1});
    f.press({0x06, 0xF2});
    f.press({0x06, 0xF0}); // no button 0
    f.press({0x06, 0xF7}); // no button 7
    f.press({0x06, 0x01});
    EXPECT_EQ(f.shell.calls(), (Events{"terminal", "lock", "calculator"}));
}

TEST(DpiStep, MovesToEnabledStagesOnly)
{
    struct Case {
        std::array<uint8_t, 4> enabled;
        int32_t level;
        ButtonDpiAction action;
        int32_t expected;
    };
    using A = ButtonDpiAction;
    // Levels are zero-based stage indexes. With stages 1 and 4 enabled, Up from 1 skips to 3, Down
    // from 3 goes to 0 and Cycle from 3 wraps to 0. Up at 3 and Down at 0 stay put. With no stage
    // enabled the level is kept.
    const Case cases[] = {
        {{1, 0, 0, 1}, 1, A::Up, 3},
        {{1, 0, 0, 1}, 3, A::Down, 0},
        {{1, 0, 0, 1}, 3, A::Cycle, 0},
        {{1, 0, 0, 1}, 3, A::Up, 3},
        {{1, 0, 0, 1}, 0, A::Down, 0},
        {{0, 1, 1, 0}, 2, A::Cycle, 1},
        {{0, 0, 0, 0}, 2, A::Cycle, 2},
        {{2, 2, 2, 1}, 3, A::Down, 3}, // only exactly 1 counts as enabled
        {{1, 1, 1, 1}, 9, A::Up, 3},   // a hand-edited level is taken as the nearest stage
        {{1, 1, 1, 1}, -4, A::Down, 0},
        {{1, 1, 1, 1}, -4, A::Cycle, 1},
    };
    for (const auto& c : cases) {
        ConfigModel model;
        for (int s = 1; s <= 4; ++s)
            model.dpiStageEnabled[s] = c.enabled[s - 1];
        model.dpiLevel = c.level;
        EXPECT_EQ(nextDpiLevel(model, c.action), c.expected)
            << "level " << c.level << " action " << int(c.action);
    }
}

TEST(HostActions, DpiButtonSendsTheReportAndStoresTheLevelEvenWhenUnchanged)
{
    // Stages 2 and 3 are disabled, so Up from level 1 lands on 3. The second Up stays at 3 but
    // still sends the report, stores the level in Config2 and logs it.
    ListenerFixture f(4);
    f.model.buttonFunctionCode[3] = 17; // up
    const uint8_t values[] = {1, 2, 4, 0};
    for (int s = 1; s <= 4; ++s)
        f.model.dpiStageValue[s] = values[s - 1];
    f.model.dpiStageEnabled[2] = 0;
    f.model.dpiStageEnabled[3] = 0;
    f.model.dpiLevel = 1;
    f.model.profileIndex = 2;
    f.session.applyConfiguration();
    // Arms the actions after the apply; before marks where this test's own reports start.
    f.press({0x06, 0x00});
    const size_t before = f.sent().size();

    f.press({0x06, 0xF3});
    f.press({0x06, 0xF3});
    EXPECT_EQ(f.model.dpiLevel, 3);
    const auto sent = f.sent();
    EXPECT_EQ(Events(sent.begin() + before, sent.end()), (Events{"07 09 03 80", "07 09 03 80"}));
    EXPECT_EQ(f.ini("Config2", "DPI_LEVEL"), "3");
    EXPECT_EQ(f.actions, (Events{"armed", "dpi-level 3", "dpi-level 3"}));
}

TEST(HostActions, ShortcutsAndKeys)
{
    struct Case {
        int32_t code;
        Events events;
        size_t waits;
    };
    // Codes 31 to 35 press two keys and release them in reverse order. Codes 31 to 34 also wait
    // once, until 20 ms after the start, while 35 does not wait. Code 26 taps one key, and 27, 30
    // and 52 send nothing.
    const Case cases[] = {
        {31, {"down 11", "down 43", "up 43", "up 11"}, 1}, {32, {"down 11", "down 56", "up 56", "up 11"}, 1},
        {33, {"down 11", "down 41", "up 41", "up 11"}, 1}, {34, {"down 11", "down 5A", "up 5A", "up 11"}, 1},
        {35, {"down 12", "down 73", "up 73", "up 12"}, 0}, {26, {"down AD", "up AD"}, 0}, {27, {}, 0},
        {30, {}, 0}, {52, {}, 0}, // a macro slot with no macro behind it
    };
    for (const auto& c : cases) {
        ListenerFixture f;
        f.model.buttonFunctionCode[4] = c.code;
        // Runs button 4's code directly, without a report and without arming.
        f.listener.performButton(4, f.input);
        EXPECT_EQ(f.input.events, c.events) << c.code;
        ASSERT_EQ(f.clock.deadlines.size(), c.waits) << c.code;
        if (c.waits) {
            EXPECT_EQ(f.clock.deadlines[0] - test::actions::FakeWaitClock::TimePoint{}, 20ms);
        }
    }
}

TEST(HostActions, ProfileSwitchLoadsAndAppliesTheNextProfile)
{
    ListenerFixture f(4);
    // Profile 5 moves on to 1, so the Config1 section is loaded and applied: K2 = 40 goes out as
    // 1F and K3 = 14 as 0A. Profile 1 is then saved as CurConfig.
    f.files.files[DeviceFixture::kIni]
        = "[Config1]\nK1=1\nK2=40\nK3=14\nK4=4\nK5=5\nK6=2\nDPI_LEVEL=1\n"
          "DPI_SET1=1\nDPI_SET2=3\nDPI_SET_EN1=1\nDPI_SET_EN2=1\nLED_STATUS=2\n";
    f.model.buttonFunctionCode[2] = 40;
    f.model.profileIndex = 5;
    f.press({0x06, 0xF2});
    EXPECT_EQ(f.model.profileIndex, 1);
    EXPECT_EQ(f.sent(),
        (Events{"07 10 01 01", "07 10 02 1F", "07 10 03 0A", "07 10 04 04", "07 10 05 05", "07 10 06 02",
            "07 11 00 00", "07 09 01 B2"}));
    EXPECT_EQ(f.ini("Init", "CurConfig"), "1");
    EXPECT_EQ(f.actions, Events{"profile 1"});

    // Indices that name no profile also go to profile 1, never to "Config-1".
    for (int32_t index : {0, -2, 7}) {
        f.model.profileIndex = index;
        // The loaded profile puts host-handled code 40 on button 2, which turns the actions off
        // again. Each press is therefore preceded by switching them on by hand.
        f.model.driverRunning = true;
        f.model.buttonFunctionCode[2] = 40;
        f.press({0x06, 0xF2});
        EXPECT_EQ(f.model.profileIndex, 1) << index;
    }
    // A valid index simply moves on by one, so 3 goes to 4.
    f.model.profileIndex = 3;
    f.model.driverRunning = true;
    f.press({0x06, 0xF2});
    EXPECT_EQ(f.model.profileIndex, 4);
}

// A config.ini that is there but cannot be read must not turn into an
// all-zero profile on the mouse (no left click): the listener's profile
// switch sends nothing, keeps the model and tells the user once.
TEST(HostActions, ProfileSwitchRefusesAConfigIniItCannotRead)
{
    for (const auto status : {FileSystem::ReadStatus::Unreadable, FileSystem::ReadStatus::NotAFile,
             FileSystem::ReadStatus::TooLarge}) {
        ListenerFixture f(4);
        f.model.buttonFunctionCode[2] = 40;
        f.model.profileIndex = 2;
        f.files.brokenReads[DeviceFixture::kIni] = status;
        // Both presses are refused and logged, but the user is told only once. Nothing is sent,
        // written or changed in the model.
        f.press({0x06, 0xF2});
        f.press({0x06, 0xF2});
        EXPECT_TRUE(f.sent().empty()) << static_cast<int>(status);
        EXPECT_EQ(f.model.profileIndex, 2);
        EXPECT_EQ(f.model.buttonFunctionCode[1], 1);
        EXPECT_EQ(f.model.buttonFunctionCode[2], 40);
        EXPECT_EQ(f.files.writes, 0);
        ASSERT_EQ(f.ui.shown().size(), 1u);
        EXPECT_EQ(f.ui.shown()[0], readProblemText(Language::Chinese, DeviceFixture::kIni, status));
        EXPECT_EQ(f.actions, Events(2, "profile not switched: config.ini cannot be read"));

        // Readable again: the switch goes on from the profile that stayed.
        f.files.brokenReads.clear();
        f.files.files[DeviceFixture::kIni] = "[Config3]\nK1=1\nK2=40\n";
        f.press({0x06, 0xF2});
        EXPECT_EQ(f.model.profileIndex, 3);
        EXPECT_FALSE(f.sent().empty());
    }
}

// The DPI buttons with a config.ini that cannot be read: the report carries
// the stage values last applied (the user's, never zeros read from nothing),
// the file is left as it is and the failed store is told.
TEST(HostActions, DpiStepWithAnUnreadableConfigIniSendsTheAppliedStage)
{
    ListenerFixture f(4);
    f.model.buttonFunctionCode[3] = 17; // DPI up
    f.model.dpiStageValue[2] = 3;
    // Stage 2 gets value 3 and is applied. After the reads break, Up moves to level 1, and its
    // report must carry that applied value, not anything read from the file.
    f.session.applyConfiguration();
    f.press({0x06, 0x00}); // armed
    const size_t before = f.sent().size();
    const int writes = f.files.writes;
    f.files.brokenReads[DeviceFixture::kIni] = FileSystem::ReadStatus::Unreadable;
    f.press({0x06, 0xF3});
    const auto sent = f.sent();
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back(), "07 09 01 B0");
    EXPECT_EQ(f.files.writes, writes);
    ASSERT_FALSE(f.ui.shown().empty());
    EXPECT_EQ(f.ui.shown().back(),
        readProblemText(Language::Chinese, DeviceFixture::kIni, FileSystem::ReadStatus::Unreadable));
}

TEST(MacroPlayback, RepeatFlagAndCountDecideTheRepetitions)
{
    struct Case {
        uint8_t flag;
        uint16_t count;
        size_t plays;
    };
    // Flag 0 plays once whatever the count. Any nonzero flag, such as 7, plays the count, and a
    // count of 0 plays nothing. Each play is two events and two waits.
    const Case cases[] = {{0, 3, 1}, {0, 0, 1}, {1, 3, 3}, {1, 1, 1}, {1, 0, 0}, {7, 2, 2}};
    for (const auto& c : cases) {
        test::actions::FakeWaitClock clock;
        test::actions::RecordingInput input;
        const auto record = macroOf({{0x41, 1, 5}, {0x41, 2, 5}}, c.flag, c.count);
        EXPECT_TRUE(playMacro(record, input, clock));
        EXPECT_EQ(input.events.size(), 2 * c.plays) << int(c.flag) << " " << c.count;
        EXPECT_EQ(clock.deadlines.size(), 2 * c.plays);
    }
}

TEST(MacroPlayback, StepsBecomeKeysAndButtons)
{
    test::actions::FakeWaitClock clock;
    test::actions::RecordingInput input;
    // As the test expects, 240, 241 and 242 act as the left, right and middle buttons, and 250
    // with a release lets the middle one go. Kinds 0 and 3 inject nothing.
    const auto record = macroOf({{0x2C, 1, 0}, {0x2C, 2, 0}, {240, 1, 0}, {240, 2, 0}, {241, 1, 0},
        {241, 2, 0}, {242, 1, 0}, {250, 2, 0}, {0xA3, 1, 0}, {0xA3, 2, 0}, {0x41, 0, 7}, {0x41, 3, 7}});
    EXPECT_TRUE(playMacro(record, input, clock));
    EXPECT_EQ(input.events,
        (Events{"down 2C", "up 2C", "button left down", "button left up", "button right down",
            "button right up", "button middle down", "button middle up", "down A3", "up A3"}));
    // Steps without input still wait their pause.
    EXPECT_EQ(clock.deadlines.size(), 12u);
    // Deadlines add up the pauses. Only the two 7 ms steps pause, so the last deadline is 14 ms.
    EXPECT_EQ(clock.deadlines.back() - test::actions::FakeWaitClock::TimePoint{}, 14ms);
}

TEST(MacroPlayback, DeadlinesAreAbsoluteSoLatenessDoesNotAccumulate)
{
    test::actions::FakeWaitClock clock;
    clock.oversleep = 1ms;                            // every wait overshoots
    test::actions::RecordingInput input(&clock, 1ms); // and every injection costs time
    std::vector<MacroEvent> steps(100, MacroEvent{0x41, 1, 2});
    MacroRecord record = MacroRecord::blank();
    for (size_t k = 0; k < steps.size(); ++k)
        record.setEvent(k, steps[k]);
    record.eventCount = 100;
    // With 100 steps of 2 ms, deadline k lies 2(k + 1) ms from the start, 200 ms for the last,
    // whatever the oversleep and injection cost add.
    EXPECT_TRUE(playMacro(record, input, clock));
    for (size_t k = 0; k < clock.deadlines.size(); ++k)
        ASSERT_EQ(clock.deadlines[k] - test::actions::FakeWaitClock::TimePoint{},
            std::chrono::milliseconds(2 * (k + 1)));
}

TEST(MacroPlayback, AnInterruptedMacroReleasesWhatItHolds)
{
    test::actions::FakeWaitClock clock;
    // Interrupted at the third wait, A2, the left button and 41 are held. They are released latest
    // press first: 41, then the left button, then A2.
    clock.interruptAtWait = 3;
    test::actions::RecordingInput input;
    const auto record = macroOf({{0xA2, 1, 1}, {240, 1, 1}, {0x41, 1, 1}, {0x41, 2, 1}, {0xA2, 2, 1}});
    EXPECT_FALSE(playMacro(record, input, clock));
    EXPECT_EQ(
        input.events, (Events{"down A2", "button left down", "down 41", "up 41", "button left up", "up A2"}));
}

// What an interrupted macro releases: each code still held, once, latest
// press last pressed first released; long macros press far more often than
// codes can be held at once.
TEST(MacroPlayback, AnInterruptedMacroReleasesEachHeldCodeOnceInReversePressOrder)
{
    const struct {
        const char* name;
        MacroRecord record;
        size_t stepsPlayed;
        Events released;
    } cases[] = {
        {"a re-pressed code counts from its latest press",
            macroOf({{0x41, 1, 1}, {0x42, 1, 1}, {0x41, 1, 1}}), 3, {"up 41", "up 42"}},
        {"a released code is not released again", macroOf({{0x41, 1, 1}, {0x41, 2, 1}, {0x42, 1, 1}}), 3,
            {"up 42"}},
        {"600 presses of two codes", macroOf({{0x41, 1, 1}, {0x42, 1, 1}}, 1, 300), 600, {"up 42", "up 41"}},
        {"900 steps, one code released each time",
            macroOf({{0x41, 1, 1}, {0x42, 1, 1}, {0x41, 2, 1}}, 1, 300), 900, {"up 42"}},
        {"interrupted before the end", macroOf({{0x41, 1, 1}, {0x42, 1, 1}, {0x41, 2, 1}}, 1, 300), 700,
            {"up 41", "up 42"}},
    };
    // stepsPlayed also sets the interrupting wait, and every event before the releases is one
    // played step. For 700 steps of the three-step macro, step 700 is the first step of repetition
    // 234. So 41 was pressed after 42, which has been held since the step before; 41 is released
    // first.
    for (const auto& c : cases) {
        test::actions::FakeWaitClock clock;
        clock.interruptAtWait = c.stepsPlayed;
        test::actions::RecordingInput input;
        EXPECT_FALSE(playMacro(c.record, input, clock)) << c.name;
        ASSERT_EQ(input.events.size(), c.stepsPlayed + c.released.size()) << c.name;
        EXPECT_EQ(
            Events(input.events.end() - static_cast<std::ptrdiff_t>(c.released.size()), input.events.end()),
            c.released)
            << c.name;
    }
}

TEST(HostActions, MacroCodesPlayStoredMacrosOnly)
{
    ListenerFixture f;
    // Three macros are stored, and only the third has events. Codes 43, 45 and INT32_MIN on
    // buttons 1 to 3 show that only 43 plays, logged as "macro 3".
    f.macros.modify([](MacroStoreData& data) {
        data.count = 3;
        data.records[2] = macroOf({{0x5A, 1, 0}, {0x5A, 2, 0}});
    });
    f.model.buttonFunctionCode[1] = 43; // third macro
    f.model.buttonFunctionCode[2] = 45; // beyond the stored three
    f.model.buttonFunctionCode[3] = INT32_MIN;
    f.press({0x06, 0xF1});
    f.press({0x06, 0xF2});
    f.press({0x06, 0xF3});
    EXPECT_EQ(f.input.events, (Events{"down 5A", "up 5A"}));
    EXPECT_EQ(f.actions, Events{"macro 3"});
}

TEST(HostActionThread, ReadsReportsUntilStoppedAndSurvivesAVanishingMouse)
{
    ListenerFixture f;
    f.model.buttonFunctionCode[5] = 39;
    // A real reading thread with no log callback. The 20 ms is the pause before it retries a
    // failing read.
    HostActionThread thread({f.model, f.link, f.session, f.macros, f.shell, f.ui,
                                [] { return std::make_unique<test::actions::RecordingInput>(); }},
        {}, 20ms);
    thread.start();
    f.transport.pushInputReport(DeviceFixture::kPath, {0x06, 0xF5, 0, 0, 0, 0, 0, 0});
    f.transport.pushInputReport(
        DeviceFixture::kPath, std::vector<uint8_t>(5000, 0xF5)); // longer than the buffer
    // Polls for up to about two seconds until button 5's shell call has happened, then unplugs the
    // mouse and stops the thread.
    for (int i = 0; i < 2000 && f.shell.calls().size() < 1; ++i)
        std::this_thread::sleep_for(1ms);
    f.transport.unplugAll(); // reads now fail at once: the loop pauses and retries
    std::this_thread::sleep_for(20ms);
    thread.stop();
    EXPECT_GE(f.shell.calls().size(), 1u);
}

} // namespace
} // namespace z3
