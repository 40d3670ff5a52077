#pragma once

#include "core/apprules/AppRules.h"
#include "core/ini/ProfileFile.h"

#include <functional>
#include <string>
#include <vector>

namespace z3 {

class ProgramSettings;

// A line of the rules that was skipped on reading, and why.
struct AppRuleProblem {
    enum class Kind {
        BadAppId,   // the key cannot be an application id
        BadProfile, // the value is not a profile 1..5
        Duplicate,  // the id has a rule already (the first one counts)
        TooMany,    // beyond AppRules::kMaxRules
        BadDefault, // Default is neither a profile nor "stay"
        BadEnabled, // Enabled is not a flag
    };
    Kind kind;
    std::string line; // "key=value" as read, cut for showing

    bool operator==(const AppRuleProblem&) const = default;
};

struct LoadedAppRules {
    AppRules rules;
    std::vector<AppRuleProblem> problems;
};

// The rules in the program's settings file: [AppProfiles] with Enabled=1|0
// and Default=1..5|stay, [AppProfileRules] with one "app id=profile" line per
// rule. Reading skips (and names) every bad line; missing keys take the
// defaults (on, stay, no rules).
LoadedAppRules readAppRules(const ProfileFile& document);

// Puts `rules` into the document so that reading it gives `rules`: rule
// lines that `rules` no longer has go, with duplicates and lines beyond the
// limit; kept rules are rewritten in place. Other skipped lines (a bad id, a
// bad profile of an id without a rule) stay as the user wrote them and are
// named again on the next read.
void writeAppRules(ProfileFile& document, const AppRules& rules);

// The rules through the settings store: each call reads the file afresh,
// each change is one atomic save.
class AppRulesStore {
public:
    explicit AppRulesStore(ProgramSettings& settings)
        : m_settings(settings)
    { }

    LoadedAppRules load() const;
    // Reads the rules, lets `edit` change them and saves them, all under the
    // store's lock. `edit` returns false to save nothing. False when nothing
    // was saved (refused by `edit`, or the save failed).
    bool edit(const std::function<bool(AppRules&)>& edit);
    bool save(const AppRules& rules);

    const std::string& path() const;

private:
    ProgramSettings& m_settings;
};

} // namespace z3
