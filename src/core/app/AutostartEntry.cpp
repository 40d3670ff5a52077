/*
 * Forms the XDG autostart file's path and its contents. execArgument() turns the program path into
 * one Exec argument, and autostartEntry() gives nothing when that fails, so an entry with a broken
 * Exec line is never produced.
 */
#include "core/app/AutostartEntry.h"

#include "core/text/UserTexts.h"

namespace z3 {

std::string autostartFilePath(std::string_view xdgConfigHome, std::string_view home)
{
    std::string folder;
    // Only an absolute XDG_CONFIG_HOME counts; a relative one falls through to $HOME/.config as if
    // it were unset.
    if (!xdgConfigHome.empty() && xdgConfigHome.front() == '/')
        folder = xdgConfigHome;
    else if (!home.empty())
        folder = std::string(home) + "/.config";
    else
        return {};
    return folder + "/autostart/" + kAutostartFileName;
}

std::optional<std::string> execArgument(std::string_view argument)
{
    constexpr std::string_view kReserved = " \t\"'\\><~|&;$*?#()`";
    // An empty argument is quoted, so it still appears in the line as "" instead of vanishing.
    bool quote = argument.empty();
    for (const char c : argument) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return std::nullopt;
        if (kReserved.find(c) != std::string_view::npos)
            quote = true;
    }
    std::string out;
    if (quote)
        out += '"';
    for (const char c : argument) {
        // Inside quotes '"', '`', '$' and '\' take a backslash; the value's
        // own escaping then doubles every backslash once more.
        if (quote && (c == '"' || c == '`' || c == '$'))
            out += "\\\\";
        else if (quote && c == '\\')
            out += "\\\\\\";
        if (c == '%')
            out += '%';
        out += c;
    }
    if (quote)
        out += '"';
    return out;
}

std::optional<std::string> autostartEntry(std::string_view programPath)
{
    const auto program = execArgument(programPath);
    if (!program)
        return std::nullopt;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Zerrat Z3\n"
           "Name[zh_CN]="
        + std::string(text::kMainWindowTitle.zh)
        + "\n"
          "Comment=Starts the Zerrat Z3 configurator in the tray, so that the mouse's host functions work\n"
          "Exec="
        + *program + " " + kTrayStartOption
        + "\n"
          "Icon=zerrat-z3\n"
          "Terminal=false\n"
          "X-GNOME-Autostart-enabled=true\n";
}

} // namespace z3
