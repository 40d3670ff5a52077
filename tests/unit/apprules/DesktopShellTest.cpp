/*
 * Checks that desktopShell reads a colon-separated desktop list and gives Kde or Gnome when one
 * entry equals that name in any letter case, and Other otherwise.
 */
#include "core/apprules/DesktopShell.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

TEST(DesktopShellTest, AnyEntryOfTheListNamesTheShellIgnoringCase)
{
    // An entry must match whole, so GNOME-Flashback is no GNOME, and empty lists or empty entries
    // give Other.
    const struct {
        const char* desktop;
        DesktopShell expected;
    } cases[] = {
        {"KDE", DesktopShell::Kde},
        {"GNOME", DesktopShell::Gnome},
        {"ubuntu:GNOME", DesktopShell::Gnome},
        {"gnome-classic:GNOME", DesktopShell::Gnome},
        {"kde", DesktopShell::Kde},
        {"GNOME-Flashback:Unity", DesktopShell::Other},
        {"sway", DesktopShell::Other},
        {"", DesktopShell::Other},
        {":", DesktopShell::Other},
        {"XFCE:", DesktopShell::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desktopShell(c.desktop), c.expected) << c.desktop;
}

} // namespace
} // namespace z3
