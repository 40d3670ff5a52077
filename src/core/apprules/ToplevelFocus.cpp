/*
 * The toplevels are kept in a map keyed by their opaque handle. Events edit each toplevel's
 * pending copy, and done commits it to the shown copy. Activations are numbered, so focused picks
 * the latest toplevel that is still active. takeChange compares that window with the one it last
 * reported.
 */
#include "core/apprules/ToplevelFocus.h"

namespace z3 {

bool ToplevelFocus::added(Handle handle)
{
    // Re-adding a handle that is already tracked succeeds even at the limit, and it resets that
    // toplevel.
    if (m_toplevels.size() >= kMaxToplevels && !m_toplevels.contains(handle))
        return false;
    // Any earlier state of the handle, its activation included, is reset here.
    m_toplevels[handle] = {};
    return true;
}

void ToplevelFocus::title(Handle handle, std::string_view text)
{
    // Events for handles that are not tracked (beyond the limit, or after closed) are dropped.
    if (auto found = m_toplevels.find(handle); found != m_toplevels.end())
        found->second.pending.title = cutWindowText(std::string(text));
}

void ToplevelFocus::appId(Handle handle, std::string_view text)
{
    if (auto found = m_toplevels.find(handle); found != m_toplevels.end())
        found->second.pending.appId = cutWindowText(std::string(text));
}

void ToplevelFocus::activated(Handle handle, bool on)
{
    if (auto found = m_toplevels.find(handle); found != m_toplevels.end())
        found->second.pendingActivated = on;
}

void ToplevelFocus::done(Handle handle)
{
    auto found = m_toplevels.find(handle);
    if (found == m_toplevels.end())
        return;
    Toplevel& toplevel = found->second;
    // Only a change from inactive to active takes a new number, so a done that repeats "activated"
    // keeps the toplevel's place. For example, A is activated as 1 and B as 2, both still active:
    // B is focused; once B deactivates, A is focused again.
    if (toplevel.pendingActivated && !toplevel.activated)
        toplevel.activatedAt = ++m_activations;
    toplevel.activated = toplevel.pendingActivated;
    toplevel.shown = toplevel.pending;
}

void ToplevelFocus::closed(Handle handle)
{
    m_toplevels.erase(handle);
}

const ToplevelFocus::Toplevel* ToplevelFocus::focused(Handle& handle) const
{
    const Toplevel* latest = nullptr;
    handle = 0;
    for (const auto& [key, toplevel] : m_toplevels) {
        if (toplevel.activated && (latest == nullptr || toplevel.activatedAt > latest->activatedAt)) {
            latest = &toplevel;
            handle = key;
        }
    }
    return latest;
}

std::optional<std::optional<FocusedWindow>> ToplevelFocus::takeChange()
{
    // Because m_reported starts false, the first call always reports, even when nothing is
    // focused.
    Handle handle = 0;
    const Toplevel* now = focused(handle);
    const std::string appId = now != nullptr ? now->shown.appId : std::string();
    // Another window or another app id is a new focus; a new title is not.
    if (m_reported && handle == m_lastHandle && appId == m_lastAppId)
        return std::nullopt;
    m_reported = true;
    m_lastHandle = handle;
    m_lastAppId = appId;
    std::optional<FocusedWindow> window;
    if (now != nullptr)
        window = now->shown;
    // An engaged outer optional means the focus changed; an empty inner one means no window.
    return std::optional<std::optional<FocusedWindow>>(std::move(window));
}

std::vector<FocusedWindow> ToplevelFocus::windows() const
{
    std::vector<FocusedWindow> list;
    // The list is in the map's order of handles, not in the order of activation.
    for (const auto& [handle, toplevel] : m_toplevels)
        list.push_back(toplevel.shown);
    return list;
}

} // namespace z3
