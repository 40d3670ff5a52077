/*
 * Tests the desktop autostart entry: where its file goes for given XDG config and home values, how
 * the program path is written on the Exec line, and the entry text around that line. execArgument
 * returns nullopt for a path it refuses to write, and autostartEntry passes that refusal on.
 */
#include "core/app/AutostartEntry.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

TEST(AutostartEntry, FileFollowsXdgConfigHomeElseHome)
{
    // Only an absolute XDG value is used. An empty or relative one falls back to home plus
    // .config, and with neither value the path is empty.
    const struct {
        const char* xdg;
        const char* home;
        const char* path;
    } cases[] = {
        {"/cfg", "/home/u", "/cfg/autostart/zerrat-z3.desktop"},
        {"", "/home/u", "/home/u/.config/autostart/zerrat-z3.desktop"},
        {"relative", "/home/u", "/home/u/.config/autostart/zerrat-z3.desktop"},
        {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(autostartFilePath(c.xdg, c.home), c.path) << c.xdg << "|" << c.home;
}

TEST(AutostartEntry, ExecArgumentsAreQuotedAndEscapedOnlyWhenNeeded)
{
    // Quotes are added only for a space, a double quote, a dollar sign, a backslash or an empty
    // argument. A percent sign is doubled without quoting, and non-ASCII bytes pass through
    // unchanged. Inside quotes, each escaping backslash is itself doubled in the file, so one
    // backslash in the path becomes four.
    const struct {
        const char* argument;
        const char* exec; // as written in the file
    } cases[] = {
        {"/usr/local/lib/zerrat-z3/zerrat-z3", "/usr/local/lib/zerrat-z3/zerrat-z3"},
        {"/opt/my apps/z3", "\"/opt/my apps/z3\""},
        {"/opt/100%/z3", "/opt/100%%/z3"},
        {"/opt/a\"b/z3", "\"/opt/a\\\\\"b/z3\""},
        {"/opt/$x/z3", "\"/opt/\\\\$x/z3\""},
        {"/opt/a\\b/z3", "\"/opt/a\\\\\\\\b/z3\""}, // four backslashes for one
        {"/opt/中文/z3", "/opt/中文/z3"},
        {"", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(execArgument(c.argument), std::optional<std::string>(c.exec)) << c.argument;
    // Control characters have no place on an Exec line.
    for (const char* bad : {"/opt/a\nb/z3", "/opt/a\tb/z3", "/opt/a\x7f"})
        EXPECT_EQ(execArgument(bad), std::nullopt) << bad;
}

TEST(AutostartEntry, EntryStartsTheProgramInTheTray)
{
    const auto entry = autostartEntry("/usr/local/lib/zerrat-z3/zerrat-z3");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_NE(entry->find("\nType=Application\n"), std::string::npos);
    // --tray is appended after the path, so the program starts in the tray.
    EXPECT_NE(entry->find("\nExec=/usr/local/lib/zerrat-z3/zerrat-z3 --tray\n"), std::string::npos);
    // A control character anywhere in the path turns the whole entry into nullopt.
    EXPECT_EQ(autostartEntry("/bad\npath"), std::nullopt);
}

} // namespace
} // namespace z3
