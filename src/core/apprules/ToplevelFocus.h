#pragma once

#include "core/apprules/FocusedWindow.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace z3 {

// The focus from a compositor that lists its toplevel windows with their
// app id, title and "activated" state, changing them in batches that each
// end in "done" (the wlroots foreign-toplevel protocol). The backend feeds
// the events in; after each burst of events it has read, `takeChange()`
// says whether the focus changed, so that the old window's deactivation and
// the new one's activation make one change, not a detour through "nothing
// focused". No Wayland types: the handles are opaque keys.
class ToplevelFocus {
public:
    using Handle = uintptr_t;
    // More toplevels than any desktop shows; events of others are ignored.
    static constexpr size_t kMaxToplevels = 1024;

    // False when the toplevel is not tracked (beyond the limit).
    bool added(Handle handle);
    void title(Handle handle, std::string_view text);
    void appId(Handle handle, std::string_view text);
    void activated(Handle handle, bool on);
    void done(Handle handle);
    void closed(Handle handle);

    // The focused window when it changed since the last call (nothing
    // inside: no window has focus); nothing when it did not change.
    std::optional<std::optional<FocusedWindow>> takeChange();

    std::vector<FocusedWindow> windows() const;

private:
    struct Toplevel {
        FocusedWindow shown;   // as of the last "done"
        FocusedWindow pending; // changes since
        bool activated = false;
        bool pendingActivated = false;
        uint64_t activatedAt = 0; // order of activation, for several seats
    };

    // The most recently activated toplevel that is still active, or null
    // (`handle` 0).
    const Toplevel* focused(Handle& handle) const;

    std::map<Handle, Toplevel> m_toplevels;
    uint64_t m_activations = 0;
    bool m_reported = false;
    Handle m_lastHandle = 0;
    std::string m_lastAppId;
};

} // namespace z3
