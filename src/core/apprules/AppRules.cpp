/*
 * Keeps the per-application rule list. Ids are compared byte by byte with only ASCII letters
 * folded, so "Firefox" and "firefox" are one rule. set() checks the id, then the profile, then the
 * limit, and reports which check refused it.
 */
#include "core/apprules/AppRules.h"

#include "core/config/ConfigModel.h"

#include <algorithm>

namespace z3 {

namespace {

char lowerAscii(char c)
{
    // Only A to Z fold; the bytes of UTF-8 characters and all other symbols must match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool sameAppId(std::string_view a, std::string_view b)
{
    // Folding only ASCII never changes a length, so ids of unequal byte size can never be equal.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return lowerAscii(x) == lowerAscii(y);
    });
}

bool validAppId(std::string_view appId)
{
    if (appId.empty() || appId.size() > AppRules::kMaxAppIdBytes)
        return false;
    // A key starting with '[' or ';' would read back as a section header or a comment, and blanks
    // at either end would not survive as part of the key.
    if (appId.front() == '[' || appId.front() == ';' || appId.front() == ' ' || appId.back() == ' ')
        return false;
    return std::none_of(appId.begin(), appId.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f || c == '=';
    });
}

bool validProfile(int32_t profile)
{
    return profile >= 1 && profile <= kProfileCount;
}

const AppRule* AppRules::find(std::string_view appId) const
{
    const auto found = std::find_if(
        rules.begin(), rules.end(), [&](const AppRule& rule) { return sameAppId(rule.appId, appId); });
    return found == rules.end() ? nullptr : &*found;
}

AppRules::Change AppRules::set(std::string_view appId, int32_t profile)
{
    if (!validAppId(appId))
        return Change::BadAppId;
    if (!validProfile(profile))
        return Change::BadProfile;
    for (auto& rule : rules) {
        if (sameAppId(rule.appId, appId)) {
            // The stored spelling of the id stays and only the profile changes. The limit is not
            // checked here because the count stays the same, so a full list can still be edited.
            rule.profile = profile;
            return Change::Replaced;
        }
    }
    if (rules.size() >= kMaxRules)
        return Change::Full;
    rules.push_back({std::string(appId), profile});
    return Change::Added;
}

AppRules::Change AppRules::remove(std::string_view appId)
{
    const auto found = std::find_if(
        rules.begin(), rules.end(), [&](const AppRule& rule) { return sameAppId(rule.appId, appId); });
    if (found == rules.end())
        return Change::NotFound;
    rules.erase(found);
    return Change::Removed;
}

} // namespace z3
