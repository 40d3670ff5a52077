#include "platform/focus/FocusSources.h"

#include "platform/focus/WlrFocusSource.h"
#include "platform/focus/X11FocusSource.h"

namespace z3 {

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
