/*
 * Drives DeviceSession's applyConfiguration, closeProgram and the prompt blink through
 * DeviceFixture. It checks the bytes sent, the model afterwards, config.ini and the user interface
 * calls. An apply sends one report per button, then a 07 11 report, then a 07 09 report, each
 * padded or cut to the feature length. A button whose code sends nothing has its report dropped.
 * Host-handled codes go out as 1F and keep the actions off until the mouse arms them, with the
 * lowest such button named in the prompt.
 */
#include "ActionFakes.h"
#include "core/config/ConfigRules.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

using test::actions::DeviceFixture;
using Reports = std::vector<std::string>;

TEST(ApplyConfiguration, DefaultsSendEightPaddedReportsInOrder)
{
    // Code 6 (DPI cycle) is handled on the host: the mouse reports button 6.
    DeviceFixture f;
    const ApplyResult result = f.session.applyConfiguration();
    EXPECT_TRUE(result.ok()) << result.description();
    // Six button reports, one 07 11 and one 07 09, each padded to the default feature length of 8
    // bytes.
    EXPECT_EQ(result.reportsSent, 8);
    EXPECT_EQ(f.sent(),
        (Reports{"07 10 01 01 00 00 00 00", "07 10 02 02 00 00 00 00", "07 10 03 03 00 00 00 00",
            "07 10 04 04 00 00 00 00", "07 10 05 05 00 00 00 00", "07 10 06 1F 00 00 00 00",
            "07 11 00 00 00 00 00 00", "07 09 00 90 00 00 00 00"}));
    // Code 6 leaves button 6 with DPI action 2 and keeps the actions off. No message is shown.
    EXPECT_EQ(f.model.buttonDpiAction[6], 2);
    EXPECT_FALSE(f.model.driverRunning);
    EXPECT_GE(f.ui.repaints(), 1);
    EXPECT_TRUE(f.ui.calls().empty());
}

TEST(ApplyConfiguration, WithoutHostHandledButtonsTheActionsStayOn)
{
    DeviceFixture f;
    // Code 5 on button 6 leaves no host-handled code, so the actions come on at once and no blink
    // starts.
    f.model.buttonFunctionCode[6] = 5;
    f.session.applyConfiguration();
    EXPECT_EQ(f.sent()[5], "07 10 06 05 00 00 00 00");
    EXPECT_TRUE(f.model.driverRunning);
    EXPECT_FALSE(f.model.promptBlinkStarted);
    EXPECT_EQ(statusLineText(f.model, Language::Chinese), "驱动运行中...");
}

TEST(ApplyConfiguration, ButtonCodesTranslateOrSendNothing)
{
    struct Case {
        int button;
        int32_t code;
        const char* report; // nullptr: no report for this button
    };
    const Case cases[] = {
        {3, 14, "07 10 03 0A"},
        {2, 23, "07 10 02 0F"},
        {1, 0, "07 10 01 00"},
        {6, 25, "07 10 06 11"},
        {5, 8, nullptr},
        {5, 20, nullptr},
        {4, 53, nullptr},
        {4, -1, nullptr},
    };
    // Each case uses a fresh fixture with 4-byte feature reports, so a report reads as just four
    // bytes. For example, button 3 with code 14 must send "07 10 03 0A". Code 8 on button 5 must
    // leave 7 reports, none of them starting "07 10 05".
    for (const auto& c : cases) {
        DeviceFixture f(4);
        f.model.buttonFunctionCode[c.button] = c.code;
        f.session.applyConfiguration();
        const auto sent = f.sent();
        // Buttons run from 1 to 6, so a single digit after "0" forms the button byte.
        const std::string prefix = "07 10 0" + std::to_string(c.button);
        const auto mine
            = std::find_if(sent.begin(), sent.end(), [&](auto& r) { return r.starts_with(prefix); });
        if (c.report) {
            EXPECT_EQ(sent.size(), 8u) << c.code;
            ASSERT_NE(mine, sent.end()) << c.code;
            EXPECT_EQ(*mine, c.report) << c.code;
        } else {
            EXPECT_EQ(sent.size(), 7u) << c.code;
            EXPECT_EQ(mine, sent.end()) << c.code;
        }
    }
}

TEST(ApplyConfiguration, FirstHostHandledButtonTurnsActionsOffAndPromptsForIt)
{
    DeviceFixture f;
    // Codes 31, 36 and 17 are all host-handled, so each goes out as 1F. Button 2 is the lowest of
    // them and is prompted. Code 17 leaves button 5 with DPI action 1.
    f.model.buttonFunctionCode[2] = 31;
    f.model.buttonFunctionCode[4] = 36;
    f.model.buttonFunctionCode[5] = 17;
    f.session.applyConfiguration();
    const auto sent = f.sent();
    EXPECT_EQ(sent[1], "07 10 02 1F 00 00 00 00");
    EXPECT_EQ(sent[3], "07 10 04 1F 00 00 00 00");
    EXPECT_EQ(sent[4], "07 10 05 1F 00 00 00 00");
    EXPECT_FALSE(f.model.driverRunning);
    EXPECT_EQ(f.model.promptButton, 2);
    EXPECT_TRUE(f.model.promptBlinkStarted);
    EXPECT_EQ(f.model.buttonDpiAction[5], 1);
    EXPECT_EQ(f.model.buttonDpiAction[2], 0);
    EXPECT_EQ(statusLineText(f.model, Language::Chinese).find("配置完成，请点击鼠标第["), 0u);
}

TEST(ApplyConfiguration, ColourPickerCodeIsRepairedWithAMessage)
{
    DeviceFixture f;
    // Code 19 on two buttons gives one message per button. Button 3's code is rewritten to 12 in
    // the model, and both buttons are sent as 08.
    f.model.buttonFunctionCode[3] = 19;
    f.model.buttonFunctionCode[6] = 19;
    f.session.applyConfiguration();
    EXPECT_EQ(
        f.ui.calls(), (Reports{"message 取色键无效,请设置为其他键", "message 取色键无效,请设置为其他键"}));
    EXPECT_EQ(f.model.buttonFunctionCode[3], 12);
    EXPECT_EQ(f.sent()[2], "07 10 03 08 00 00 00 00");
    EXPECT_EQ(f.sent()[5], "07 10 06 08 00 00 00 00");
    // The applied-state section keeps the model as the apply found it.
    EXPECT_EQ(f.ini("Config6", "K3"), "19");
    EXPECT_EQ(f.ini("Config1", "K3"), "12");

    f.session.applyConfiguration();
    EXPECT_EQ(f.ui.calls().size(), 2u); // repaired once, no message again
}

TEST(ApplyConfiguration, DpiReportUsesTheActiveStageAndCopiesTheAppliedValues)
{
    DeviceFixture f(4);
    // Levels are zero-based, so dpiLevel 2 is stage 3. Its value 4 is copied into
    // appliedDpiStageValue[3], and the LED status is copied the same way.
    f.model.dpiLevel = 2;
    const uint8_t values[] = {0, 1, 4, 3};
    for (int s = 1; s <= 4; ++s)
        f.model.dpiStageValue[s] = values[s - 1];
    f.model.ledStatus = 1;
    f.model.wheelStatus = 1;
    f.session.applyConfiguration();
    EXPECT_EQ(f.sent()[6], "07 11 01 00");
    EXPECT_EQ(f.sent()[7], "07 09 02 C1");
    EXPECT_EQ(f.model.appliedDpiStageValue[3], 4);
    EXPECT_EQ(f.model.appliedLedStatus, 1);

    // A hand-edited level beyond the stages is sent as stored, with the value
    // of the nearest stage instead of whatever lies past the array.
    f.model.dpiLevel = 9;
    f.session.applyConfiguration();
    EXPECT_EQ(f.sent().back(), "07 09 09 B1");
}

TEST(ApplyConfiguration, RecordsCurConfigAppliedStateAndProfileInOneSave)
{
    DeviceFixture f;
    // Profile 3 with code 40 on button 2. The one write carries CurConfig=3, the applied state in
    // Config6 and the profile itself in Config3.
    f.model.profileIndex = 3;
    f.model.buttonFunctionCode[2] = 40;
    f.model.dpiLevel = 1;
    EXPECT_TRUE(f.session.applyConfiguration().ok());
    EXPECT_EQ(f.files.writes, 1);
    EXPECT_EQ(f.ini("Init", "CurConfig"), "3");
    EXPECT_EQ(f.ini("Config6", "K2"), "40");
    EXPECT_EQ(f.ini("Config3", "K2"), "40");
    EXPECT_EQ(f.ini("Config3", "DPI_LEVEL"), "1");
}

TEST(ApplyConfiguration, AFailedSaveOrAbsentMouseStillRunsTheRest)
{
    DeviceFixture f;
    // Writes fail and the mouse is gone, yet the model is still updated. Code 38 is host-handled,
    // so the actions stay off and button 1 is prompted.
    f.files.failWrites = true;
    f.transport.unplugAll();
    f.model.buttonFunctionCode[1] = 38;
    const ApplyResult result = f.session.applyConfiguration();
    EXPECT_FALSE(result.reachedMouse());
    EXPECT_FALSE(result.saved());
    EXPECT_FALSE(f.model.driverRunning);
    EXPECT_EQ(f.model.promptButton, 1);

    // No mouse found at all: nothing to send to, nothing breaks.
    DeviceFixture none;
    none.link.reset();
    EXPECT_FALSE(none.session.applyConfiguration().reachedMouse());
    EXPECT_TRUE(none.sent().empty());
}

TEST(ApplyConfiguration, ReportLengthFollowsTheCollection)
{
    // A 2-byte collection cuts every report to its first two bytes. A 65-byte one is padded with
    // zeros up to byte 64.
    DeviceFixture shortReports(2);
    shortReports.session.applyConfiguration();
    EXPECT_EQ(shortReports.sent().front(), "07 10");

    DeviceFixture longReports(65);
    longReports.session.applyConfiguration();
    EXPECT_EQ(longReports.transport.sentReports().front().bytes.size(), 65u);
    EXPECT_EQ(longReports.transport.sentReports().back().bytes[64], 0);
}

TEST(CloseProgram, AltKeyUpsThenCloseReportThenWindowClosed)
{
    // Six releases of the same key go out first. The window is then told to close, and a single 07
    // 20 report is sent.
    DeviceFixture f(4);
    test::actions::RecordingInput input;
    f.session.closeProgram(input);
    EXPECT_EQ(input.events, Reports(6, "up 12"));
    EXPECT_EQ(f.ui.calls(), (Reports{"window closed"}));
    EXPECT_EQ(f.sent(), (Reports{"07 20 00 00"}));
}

TEST(PromptBlink, BlinksWhileWaitingForArmingAndEndsOnArmingOrPageChange)
{
    // Code 36 is host-handled, so the apply leaves the actions off and starts the blink thread.
    DeviceFixture f;
    f.model.buttonFunctionCode[1] = 36;
    f.session.applyConfiguration();
    EXPECT_TRUE(f.model.promptBlinkRunning);
    // Each phase inverts the number, repaints once and holds half a second.
    // The first phase may have begun before the test looks, so the changes
    // count from it.
    bool last = false;
    int repaints = 0;
    // awaitWait blocks until the blink thread begins its phase-th wait and hands back the duration
    // it asked for. finishWait lets that wait end, so the test paces every phase itself.
    for (int phase = 1; phase <= 8; ++phase) {
        std::chrono::milliseconds held{};
        ASSERT_TRUE(f.blinkClock.awaitWait(phase, &held));
        EXPECT_EQ(held, std::chrono::milliseconds(500));
        if (phase > 1) {
            EXPECT_NE(f.model.promptBlinkOn, last) << "phase " << phase;
            EXPECT_EQ(f.ui.repaints(), repaints + 1) << "phase " << phase;
        }
        repaints = f.ui.repaints();
        last = f.model.promptBlinkOn;
        if (phase == 8)
            f.model.driverRunning = true; // armed in the second group of six phases
        f.blinkClock.finishWait();
    }
    // The arming is seen when that group ends, after phase 12.
    for (int phase = 9; phase <= 12; ++phase) {
        ASSERT_TRUE(f.blinkClock.awaitWait(phase));
        f.blinkClock.finishWait();
    }
    // Once the twelfth phase is done, the thread sees the actions on and stops, leaving the number
    // shown.
    f.blink.waitUntilIdle();
    EXPECT_EQ(f.blinkClock.waits(), 12);
    EXPECT_FALSE(f.model.promptBlinkRunning);
    EXPECT_TRUE(f.model.promptBlinkOn);

    // Started on another page, or with the actions on, it ends at once.
    f.model.driverRunning = false;
    f.model.currentPage = Page::Colour;
    // waits() stays at 12, so the new run ends without a single wait.
    f.blink.startIfIdle();
    f.blink.waitUntilIdle();
    EXPECT_FALSE(f.model.promptBlinkRunning);
    EXPECT_EQ(f.blinkClock.waits(), 12);
}

} // namespace
} // namespace z3
