/*
 * Every event stores what it learned (focus, rules or busy flag) and then goes through decide,
 * which holds the choice back while busy or returns the wanted profile when it differs from the
 * current one.
 */
#include "core/apprules/ProfileFollower.h"

#include "core/apprules/AppMatch.h"

namespace z3 {

bool ProfileFollower::isOwn(const FocusedWindow& window) const
{
    // A pid of 0 means unknown, so it never matches a window whose pid is unknown too.
    if (m_own.pid != 0 && window.pid == m_own.pid)
        return true;
    for (const auto& own : m_own.ids) {
        // Empty ids are skipped, so a window the desktop gives no ids for can only be known as own
        // by its pid.
        for (const std::string* id : {&window.appId, &window.wmInstance, &window.wmClass, &window.executable})
            if (!id->empty() && sameAppId(*id, own))
                return true;
    }
    return false;
}

std::optional<int32_t> ProfileFollower::focusChanged(
    const std::optional<FocusedWindow>& window, int32_t current)
{
    if (window && isOwn(*window))
        return std::nullopt;
    // An empty focus is stored as well, and it still counts as a known focus.
    m_focus = window;
    m_focusKnown = true;
    return decide(current);
}

std::optional<int32_t> ProfileFollower::rulesChanged(AppRules rules, int32_t current)
{
    m_rules = std::move(rules);
    // Until the first focus event the focused window is unknown, so new rules alone select
    // nothing.
    return m_focusKnown ? decide(current) : std::nullopt;
}

std::optional<int32_t> ProfileFollower::busyChanged(bool busy, int32_t current)
{
    const bool ended = m_busy && !busy;
    m_busy = busy;
    // Only what changed while busy switches afterwards: a profile the user
    // chose meanwhile is not overridden by a focus that did not change.
    if (!ended || !m_pending)
        return std::nullopt;
    return decide(current);
}

std::optional<int32_t> ProfileFollower::decide(int32_t current)
{
    if (m_busy) {
        // The flag lets busyChanged decide once, when busy ends.
        m_pending = true;
        return std::nullopt;
    }
    m_pending = false;
    const auto wanted = wantedProfile(m_rules, m_focus);
    if (!wanted || *wanted == current)
        return std::nullopt;
    return wanted;
}

} // namespace z3
