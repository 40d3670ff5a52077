/*
 * Picks a profile for the focused window by trying its identifiers in a fixed order against the
 * rules, falling back to the rules' default. ruleId() gives the first non-empty identifier in that
 * same order, ending with the executable name.
 */
#include "core/apprules/AppMatch.h"

namespace z3 {

const std::string& FocusedWindow::ruleId() const
{
    for (const std::string* id : {&appId, &wmInstance, &wmClass})
        if (!id->empty())
            return *id;
    return executable;
}

std::string cutWindowText(std::string text)
{
    if (text.size() <= FocusedWindow::kMaxTextBytes)
        return text;
    size_t end = FocusedWindow::kMaxTextBytes;
    // Back over continuation bytes to the start of the cut sequence.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    // Cutting at the lead byte drops the whole split character, so the result stays valid UTF-8
    // and no longer than kMaxTextBytes.
    text.resize(end);
    return text;
}

const AppRule* matchingRule(const AppRules& rules, const FocusedWindow& window)
{
    for (const std::string* id : {&window.appId, &window.wmInstance, &window.wmClass, &window.executable}) {
        if (id->empty())
            continue;
        if (const AppRule* rule = rules.find(*id))
            return rule;
    }
    return nullptr;
}

std::optional<int32_t> wantedProfile(const AppRules& rules, const std::optional<FocusedWindow>& window)
{
    if (!rules.enabled)
        return std::nullopt;
    if (window) {
        if (const AppRule* rule = matchingRule(rules, *window))
            return rule->profile;
    }
    // Reached both for a window that matches no rule and when nothing has focus; an unset default
    // means stay.
    return rules.defaultProfile;
}

} // namespace z3
