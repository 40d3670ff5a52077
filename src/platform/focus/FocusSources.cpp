#include "platform/focus/FocusSources.h"

#include "platform/focus/WlrFocusSource.h"
#include "platform/focus/X11FocusSource.h"

#include <cstdlib>

namespace z3 {

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

std::string qtPlatformFromEnvironment()
{
    if (const std::string chosen = environment("QT_QPA_PLATFORM"); !chosen.empty())
        return chosen.substr(0, chosen.find_first_of(":;"));
    if (environment("XDG_SESSION_TYPE") == "wayland" && !environment("WAYLAND_DISPLAY").empty())
        return "wayland";
    return environment("DISPLAY").empty() ? std::string() : std::string("xcb");
}

std::unique_ptr<FocusSource> createFocusSource(std::string_view qtPlatform)
{
    if (qtPlatform == "xcb") {
        if (auto x11 = X11FocusSource::create())
            return x11;
    } else if (qtPlatform.starts_with("wayland")) {
        if (auto wlr = WlrFocusSource::create())
            return wlr;
    }
    return std::make_unique<UnsupportedFocusSource>();
}

} // namespace z3
