/*
 * Walks the colon-separated XDG_CURRENT_DESKTOP list, ignoring ASCII case; the first KDE or GNOME
 * entry wins. "ubuntu:GNOME" gives Gnome, and an empty or unmatched list gives Other.
 */
#include "core/apprules/DesktopShell.h"

#include "core/apprules/AppRules.h"

namespace z3 {

DesktopShell desktopShell(std::string_view xdgCurrentDesktop)
{
    std::string_view rest = xdgCurrentDesktop;
    while (true) {
        const size_t colon = rest.find(':');
        const std::string_view entry = rest.substr(0, colon);
        if (sameAppId(entry, "KDE"))
            return DesktopShell::Kde;
        if (sameAppId(entry, "GNOME"))
            return DesktopShell::Gnome;
        if (colon == std::string_view::npos)
            return DesktopShell::Other;
        rest.remove_prefix(colon + 1);
    }
}

} // namespace z3
