/*
 * Reads and writes the per-application rules in the settings document. scanRuleLines() judges each
 * rule line the same way in both directions, so writeAppRules() knows which lines reading kept and
 * which it skipped, and why. AppRulesStore runs both inside one ProgramSettings::update(), so an
 * edit reads the current file, changes it and saves it in one step.
 */
#include "core/apprules/AppRulesFile.h"

#include "core/settings/ProgramSettings.h"

#include <unordered_set>

namespace z3 {

namespace {

constexpr std::string_view kSection = "AppProfiles";
constexpr std::string_view kRulesSection = "AppProfileRules";
constexpr std::string_view kEnabledKey = "Enabled";
constexpr std::string_view kDefaultKey = "Default";
constexpr std::string_view kStay = "stay";
// A skipped line is shown cut to this many bytes.
constexpr size_t kShownLineBytes = 80;

std::optional<int32_t> parseProfile(std::string_view value)
{
    // Only a single digit passes, so "10", " 1" and "01" are refused; digits above kProfileCount
    // then fail validProfile().
    if (value.size() != 1 || value[0] < '1' || value[0] > '9')
        return std::nullopt;
    const int32_t profile = value[0] - '0';
    return validProfile(profile) ? std::optional(profile) : std::nullopt;
}

std::string shownLine(std::string_view key, std::string_view value)
{
    std::string line = std::string(key) + "=" + std::string(value);
    if (line.size() > kShownLineBytes) {
        size_t end = kShownLineBytes;
        // The same UTF-8-safe cut as for window texts. A 100-byte line becomes its first 80 bytes
        // (fewer if a character straddles byte 80) plus "...".
        while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            --end;
        line.resize(end);
        line += "...";
    }
    return line;
}

std::string lowered(std::string_view id)
{
    std::string text(id);
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// One pass over the rule lines in file order: `keep` is called for each
// line that reading keeps as a rule, `skip` for each skipped one.
template <typename Keep, typename Skip>
void scanRuleLines(const std::vector<ProfileFile::Entry>& entries, Keep keep, Skip skip)
{
    // Ids are stored lowercased, so "App" after "app" counts as a duplicate. seen holds only kept
    // rules, so the 257th distinct valid id is the first marked TooMany.
    std::unordered_set<std::string> seen;
    for (const auto& entry : entries) {
        using Kind = AppRuleProblem::Kind;
        const auto profile = parseProfile(entry.value);
        // Each line gets the first failing test's kind, so a bad id with a bad profile is reported
        // only as BadAppId.
        if (!validAppId(entry.key))
            skip(entry, Kind::BadAppId);
        else if (!profile)
            skip(entry, Kind::BadProfile);
        else if (seen.contains(lowered(entry.key)))
            skip(entry, Kind::Duplicate);
        else if (seen.size() >= AppRules::kMaxRules)
            skip(entry, Kind::TooMany);
        else {
            seen.insert(lowered(entry.key));
            keep(entry, *profile);
        }
    }
}

} // namespace

LoadedAppRules readAppRules(const ProfileFile& document)
{
    LoadedAppRules loaded;
    auto problem = [&](AppRuleProblem::Kind kind, std::string_view key, std::string_view value) {
        loaded.problems.push_back({kind, shownLine(key, value)});
    };

    const std::string enabled = document.read(kSection, kEnabledKey, ProgramSettings::kMaxValueChars);
    // A missing or empty Enabled keeps the default (on) without a problem; a value such as "2" is
    // named as BadEnabled.
    if (enabled == "0" || enabled == "1")
        loaded.rules.enabled = enabled == "1";
    else if (!enabled.empty())
        problem(AppRuleProblem::Kind::BadEnabled, kEnabledKey, enabled);

    const std::string fallback = document.read(kSection, kDefaultKey, ProgramSettings::kMaxValueChars);
    if (const auto profile = parseProfile(fallback))
        loaded.rules.defaultProfile = profile;
    else if (!fallback.empty() && !sameAppId(fallback, kStay))
        problem(AppRuleProblem::Kind::BadDefault, kDefaultKey, fallback);

    scanRuleLines(
        document.entries(kRulesSection),
        [&](const ProfileFile::Entry& entry, int32_t profile) {
            loaded.rules.rules.push_back({entry.key, profile});
        },
        [&](const ProfileFile::Entry& entry, AppRuleProblem::Kind kind) {
            problem(kind, entry.key, entry.value);
        });
    return loaded;
}

void writeAppRules(ProfileFile& document, const AppRules& rules)
{
    document.write(kSection, kEnabledKey, rules.enabled ? "1" : "0");
    document.write(kSection, kDefaultKey,
        rules.defaultProfile ? std::to_string(*rules.defaultProfile) : std::string(kStay));

    // What reading made of each rule line, in file order. A line that is no
    // rule of `rules` goes when reading used it or would use it once the
    // rules change (a duplicate, one beyond the limit), or when `rules` now
    // has its id; a rule that stays is rewritten in place by write(). The
    // other skipped lines stay as the user wrote them.
    std::vector<std::optional<AppRuleProblem::Kind>> lineKinds;
    // This is the same scan as in readAppRules(), so lineKinds[i] is what reading made of the i-th
    // rule line.
    scanRuleLines(
        document.entries(kRulesSection),
        [&](const ProfileFile::Entry&, int32_t) { lineKinds.emplace_back(); },
        [&](const ProfileFile::Entry&, AppRuleProblem::Kind kind) { lineKinds.emplace_back(kind); });
    size_t line = 0;
    document.removeKeys(kRulesSection, [&](std::string_view key) {
        // The counter pairs each key removeKeys() visits with the scan's verdict for that line. A
        // key beyond the scanned count is treated like a bad id and kept.
        const auto kind = line < lineKinds.size() ? lineKinds[line] : AppRuleProblem::Kind::BadAppId;
        ++line;
        const bool inRules = rules.find(key) != nullptr;
        // A line that reading kept stays only while its id is still in `rules`, where the writes
        // below update it.
        if (!kind)
            return !inRules;
        switch (*kind) {
        case AppRuleProblem::Kind::Duplicate:
        case AppRuleProblem::Kind::TooMany:
            return true;
        case AppRuleProblem::Kind::BadProfile:
            // A bad-profile line goes only when `rules` has a rule for its id, since that rule is
            // written below. Otherwise it stays and is named again on the next read.
            return inRules;
        default:
            return false;
        }
    });
    for (const auto& rule : rules.rules)
        document.write(kRulesSection, rule.appId, std::to_string(rule.profile));
}

LoadedAppRules AppRulesStore::load() const
{
    return readAppRules(m_settings.load());
}

bool AppRulesStore::edit(const std::function<bool(AppRules&)>& edit)
{
    bool wanted = false;
    // The result is true only when `edit` accepted the change and update() reported success.
    const bool saved = m_settings.update([&](ProfileFile& document) {
        AppRules rules = readAppRules(document).rules;
        wanted = edit(rules);
        if (wanted)
            writeAppRules(document, rules);
    });
    return wanted && saved;
}

bool AppRulesStore::save(const AppRules& rules)
{
    return edit([&](AppRules& stored) {
        // Replacing everything still goes through edit(), so the file's unrelated skipped lines
        // are kept as they are.
        stored = rules;
        return true;
    });
}

const std::string& AppRulesStore::path() const
{
    return m_settings.path();
}

} // namespace z3
