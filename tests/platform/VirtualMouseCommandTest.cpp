/*
 * Checks parseCommand and featureLine. Each accepted line maps to a Command type and, for press
 * and arm, a report of exactly the given input length; each rejected line yields no command and a
 * non-empty error.
 */
#include "platform/hid/VirtualMouseCommand.h"

#include <gtest/gtest.h>

namespace z3::virtualmouse {
namespace {

using Type = Command::Type;
using Bytes = std::vector<uint8_t>;

TEST(VirtualMouseCommand, ParsesEachCommand)
{
    struct Case {
        const char* line;
        std::size_t inputLength;
        Type type;
        Bytes report;
    };
    // Press reports are 0x06, then 0xF0 plus the button, zero-padded or cut to inputLength: press
    // 15 with length 2 gives 06 FF, and with length 0 nothing. Input keeps its own bytes whatever
    // the length and takes one- or two-digit hex in either case. Surrounding spaces and a carriage
    // return are trimmed.
    const Case cases[] = {
        {"press 2", 8, Type::Press, {0x06, 0xF2, 0, 0, 0, 0, 0, 0}},
        {"  press 6 \r", 4, Type::Press, {0x06, 0xF6, 0, 0}},
        {"press 1", 1, Type::Press, {0x06}},
        {"press 1", 0, Type::Press, {}},
        {"press 15", 2, Type::Press, {0x06, 0xFF}},
        {"arm", 3, Type::Arm, {0x06, 0x00, 0x00}},
        {"input 06 f1", 8, Type::Input, {0x06, 0xF1}},
        {"input 6 F 0a 00 FF", 2, Type::Input, {0x06, 0x0F, 0x0A, 0x00, 0xFF}},
        {"unplug", 8, Type::Unplug, {}},
        {"plug", 8, Type::Plug, {}},
        {"quit", 8, Type::Quit, {}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto command = parseCommand(c.line, c.inputLength, error);
        ASSERT_TRUE(command) << c.line << ": " << error;
        EXPECT_EQ(command->type, c.type) << c.line;
        EXPECT_EQ(command->report, c.report) << c.line;
    }
}

TEST(VirtualMouseCommand, RejectsMalformedLines)
{
    // Covers buttons outside 0..15, extra arguments, bytes above FF, non-hex or comma-separated
    // bytes, an upper-case command and an unknown one.
    for (const char* line : {"", "   ", "press", "press x", "press 16", "press -1", "press 2 3", "arm 1",
             "input", "input 100", "input 0g", "input 06,F1", "quit now", "PRESS 2", "feature 07"}) {
        std::string error;
        EXPECT_FALSE(parseCommand(line, 8, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

TEST(VirtualMouseCommand, FeatureLineShowsEveryByteInUpperCaseHex)
{
    // Every byte becomes two upper-case hex digits separated by spaces, after the word feature,
    // and the line ends with a newline even for a single byte.
    EXPECT_EQ(
        featureLine({0x07, 0x10, 0x01, 0x0F, 0x00, 0xAB, 0xff, 0x90}), "feature 07 10 01 0F 00 AB FF 90\n");
    EXPECT_EQ(featureLine({0x07}), "feature 07\n");
}

} // namespace
} // namespace z3::virtualmouse
