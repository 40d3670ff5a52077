#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace z3 {

// One rule: windows of this application get this profile.
struct AppRule {
    std::string appId; // as the user typed it; compared ignoring ASCII case
    int32_t profile = 1;
};

// The per-application profiles: which profile each application gets, what
// applies when the focused window matches no rule or nothing has focus (a
// profile, or "stay": no change), and whether the feature is on at all.
struct AppRules {
    // Bounds of what is kept and read: a few hundred applications, ids as
    // long as any desktop makes them.
    static constexpr size_t kMaxRules = 256;
    static constexpr size_t kMaxAppIdBytes = 255;

    bool enabled = true;
    std::optional<int32_t> defaultProfile; // nothing: stay
    std::vector<AppRule> rules;            // ids unique ignoring case

    // The rule for `appId` (ignoring case), or null.
    const AppRule* find(std::string_view appId) const;

    enum class Change { Added, Replaced, Removed, BadAppId, BadProfile, Full, NotFound };
    // Adds the rule, or gives an existing one (same id ignoring case) the new
    // profile. Refused: an id that cannot be kept, a profile outside 1..5, a
    // new rule beyond kMaxRules.
    Change set(std::string_view appId, int32_t profile);
    Change remove(std::string_view appId);
};

// Equal ignoring ASCII case (ids are compared this way everywhere).
bool sameAppId(std::string_view a, std::string_view b);

// An id the settings file can hold as a key and read back unchanged: 1 to
// kMaxAppIdBytes bytes, no control characters, no '=', no blanks around it,
// not starting with '[' or ';' (a section header or a comment).
bool validAppId(std::string_view appId);

bool validProfile(int32_t profile);

} // namespace z3
