#pragma once

#include "core/apprules/AppRules.h"
#include "core/apprules/FocusedWindow.h"

#include <optional>
#include <string>
#include <vector>

namespace z3 {

// Decides when the focus makes the program switch profiles. Each event
// returns the profile to select and apply now, or nothing:
// - the program's own windows never switch (focusing one changes nothing,
//   not even towards the default);
// - a window that a rule names, or the default otherwise, switches unless
//   that profile is the current one or the rules are off;
// - while the program is busy (a macro being recorded, a popup open) nothing
//   switches; a focus change in that time switches once it ends.
// UI thread only.
class ProfileFollower {
public:
    // How the program's own windows are known: their process id, or an id
    // (app id, WM_CLASS or executable name) equal to one of these.
    struct OwnWindows {
        int64_t pid = 0;
        std::vector<std::string> ids;
    };

    explicit ProfileFollower(OwnWindows own, AppRules rules = {})
        : m_own(std::move(own))
        , m_rules(std::move(rules))
    { }

    const AppRules& rules() const { return m_rules; }
    bool isOwn(const FocusedWindow& window) const;

    // `window` empty: nothing has focus (the desktop, the root window).
    std::optional<int32_t> focusChanged(const std::optional<FocusedWindow>& window, int32_t current);
    // New rules take effect at once for the window in focus.
    std::optional<int32_t> rulesChanged(AppRules rules, int32_t current);
    std::optional<int32_t> busyChanged(bool busy, int32_t current);

private:
    std::optional<int32_t> decide(int32_t current);

    OwnWindows m_own;
    AppRules m_rules;
    std::optional<FocusedWindow> m_focus; // the last focus of another program
    bool m_focusKnown = false;            // a focus change has been seen
    bool m_busy = false;
    bool m_pending = false; // the focus or the rules changed while busy
};

} // namespace z3
