/*
 * Replays scripts against VirtualMouseButtons: feature steps go to featureReceived, command steps
 * are parsed by parseCommand, and the bytes inputFor returns are compared with the expected input
 * report. The cases pin down the arming rule. Once a feature report marks a button, the next press
 * of any marked button yields the arming report instead of its event and ends the wait. Presses of
 * unmarked buttons and input commands pass through and keep the wait. The arm command ends it.
 */
#include "platform/hid/VirtualMouseButtons.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace z3::virtualmouse {
namespace {

using Bytes = std::vector<uint8_t>;

// One step of a script: a feature report the mouse receives (`feature`
// set), or a command line whose input report is checked.
struct Step {
    Bytes feature;
    // A null line marks a feature step; sends() always sets one and leaves feature empty, so the
    // loop below can tell the two kinds apart.
    const char* line = nullptr;
    Bytes sent;
};

Step feature(Bytes report)
{
    return {std::move(report), nullptr, {}};
}
Step sends(const char* line, Bytes report)
{
    return {{}, line, std::move(report)};
}

// The arming report for an input length of 4 is report id 0x06 followed by zeros, the same bytes
// the arm command yields in the cases below.
const Bytes kArming{0x06, 0x00, 0, 0};
const Bytes kHostButton2{0x07, 0x10, 0x02, 31, 0, 0, 0, 0};
const Bytes kHostButton4{0x07, 0x10, 0x04, 31, 0, 0, 0, 0};
// Differs from kHostButton2 only in its fourth byte (0x0F instead of 31); a later report of this
// form unmarks button 2 while other marked buttons stay marked.
const Bytes kOwnButton2{0x07, 0x10, 0x02, 0x0F, 0, 0, 0, 0};

TEST(VirtualMouseButtons, TheFirstPressOfAHostButtonAfterAnApplyArms)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"no apply: presses send their events", {sends("press 2", {0x06, 0xF2, 0, 0})}},
        {"one arming press per apply",
            {feature(kHostButton2), sends("press 2", kArming), sends("press 2", {0x06, 0xF2, 0, 0}),
                feature(kHostButton2), sends("press 2", kArming), sends("press 2", {0x06, 0xF2, 0, 0})}},
        {"a button the mouse keeps sends its event and leaves the wait",
            {feature(kHostButton4), sends("press 1", {0x06, 0xF1, 0, 0}), sends("press 4", kArming)}},
        {"any host button arms",
            {feature(kHostButton2), feature(kHostButton4), sends("press 4", kArming),
                sends("press 2", {0x06, 0xF2, 0, 0})}},
        {"a later report takes the button back",
            {feature(kHostButton2), feature(kHostButton4), feature(kOwnButton2),
                sends("press 2", {0x06, 0xF2, 0, 0}), sends("press 4", kArming)}},
        {"arm ends the wait and stays a command",
            {feature(kHostButton2), sends("arm", kArming), sends("press 2", {0x06, 0xF2, 0, 0}),
                sends("arm", kArming)}},
        {"input sends its bytes and leaves the wait",
            {feature(kHostButton2), sends("input 06 F2", {0x06, 0xF2}), sends("press 2", kArming)}},
        {"short, foreign and odd feature reports change nothing",
            {feature({0x07, 0x10, 0x02}), feature({0x08, 0x10, 0x02, 31}), feature({0x07, 0x11, 0x02, 31}),
                feature({0x07, 0x10, 0x10, 31}), feature({}), sends("press 2", {0x06, 0xF2, 0, 0})}},
        {"button 0 and 15 are buttons too",
            {feature({0x07, 0x10, 0x0F, 31}), sends("press 15", kArming), feature({0x07, 0x10, 0x00, 31}),
                sends("press 0", kArming)}},
    };
    for (const auto& c : cases) {
        // A fresh object per case, so no marked button or pending wait carries over from the
        // previous script.
        VirtualMouseButtons buttons;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (step.line == nullptr) {
                buttons.featureReceived(step.feature);
                continue;
            }
            std::string error;
            // Input length 4, so every press report is four bytes; for example, press 2 gives 06
            // F2 00 00.
            const auto command = parseCommand(step.line, 4, error);
            ASSERT_TRUE(command) << c.name << ": " << error;
            EXPECT_EQ(buttons.inputFor(*command), step.sent) << c.name << ", step " << i << ": " << step.line;
        }
    }
}

TEST(VirtualMouseButtons, ArmingOnAOneByteCollectionIsTheReportIdAlone)
{
    VirtualMouseButtons buttons;
    buttons.featureReceived(kHostButton2);
    std::string error;
    // With an input length of 1 the arming report shrinks to the report id alone, and it still
    // ends the wait.
    EXPECT_EQ(buttons.inputFor(*parseCommand("press 2", 1, error)), Bytes{0x06});
    EXPECT_FALSE(buttons.waitingForArmingPress());
}

} // namespace
} // namespace z3::virtualmouse
