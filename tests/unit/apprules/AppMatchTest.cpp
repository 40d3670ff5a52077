/*
 * Tests matching the focused window against per-application profile rules. matchingRule compares
 * each rule id with the window's appId, wmInstance, wmClass and executable, in that order,
 * ignoring case and only as a whole string, and returns the first hit. wantedProfile adds the
 * default profile and the enabled switch on top of that match. AppRules::set and remove keep ids
 * unique ignoring case and bounded in count, length and characters, and report each outcome as a
 * Change value.
 */
#include "core/apprules/AppMatch.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

// A fallback of nullopt means no default profile, so an unmatched window stays on the current
// profile.
AppRules rulesOf(std::initializer_list<AppRule> list, std::optional<int32_t> fallback = std::nullopt)
{
    AppRules rules;
    rules.rules = list;
    rules.defaultProfile = fallback;
    return rules;
}

TEST(AppMatchTest, AnyIdentifierMatchesIgnoringCaseInAFixedOrder)
{
    // Window fields are tried in a fixed order, not rule order. In the second case, instance
    // "Navigator" matches rule 2 before class "firefox" could match rule 1, even though Firefox is
    // listed first.
    const AppRules rules = rulesOf({{"Firefox", 1}, {"navigator", 2}, {"steam_app_570", 3}, {"dota2", 4}});
    const struct {
        const char* name;
        FocusedWindow window;
        std::optional<int32_t> expected;
    } cases[] = {
        {"wayland app id", {.appId = "firefox"}, 1},
        {"X11 instance beats class", {.wmInstance = "Navigator", .wmClass = "firefox"}, 2},
        {"X11 class", {.wmInstance = "other", .wmClass = "FIREFOX"}, 1},
        {"app id beats executable", {.appId = "steam_app_570", .executable = "dota2"}, 3},
        {"executable alone", {.executable = "DOTA2"}, 4},
        {"no partial match", {.appId = "firefox-esr", .wmClass = "fire"}, std::nullopt},
        {"title never matches", {.title = "firefox"}, std::nullopt},
        {"empty ids match nothing", {}, std::nullopt},
    };
    // The title is never compared, and ids must match whole, so "firefox-esr" and "fire" miss. A
    // window with no ids matches nothing.
    for (const auto& c : cases) {
        const AppRule* rule = matchingRule(rules, c.window);
        EXPECT_EQ(rule ? std::optional(rule->profile) : std::nullopt, c.expected) << c.name;
    }
}

TEST(AppMatchTest, TheDefaultAppliesWithoutAMatchOrFocusAndNothingWhenOff)
{
    AppRules rules = rulesOf({{"game", 2}}, 5);
    // A matching window gives its rule's profile. A non-matching window, or no focus at all, gives
    // the default of 5.
    EXPECT_EQ(wantedProfile(rules, FocusedWindow{.wmClass = "Game"}), 2);
    EXPECT_EQ(wantedProfile(rules, FocusedWindow{.wmClass = "editor"}), 5);
    EXPECT_EQ(wantedProfile(rules, std::nullopt), 5);
    rules.defaultProfile.reset(); // stay
    EXPECT_EQ(wantedProfile(rules, std::nullopt), std::nullopt);
    EXPECT_EQ(wantedProfile(rules, FocusedWindow{.wmClass = "game"}), 2);
    // With rules disabled even a matching window yields nullopt, so no switch happens.
    rules.enabled = false;
    EXPECT_EQ(wantedProfile(rules, FocusedWindow{.wmClass = "game"}), std::nullopt);
}

TEST(AppMatchTest, RuleIdPrefersTheMostSpecificIdentifierKnown)
{
    // ruleId takes appId first, then wmInstance, then executable. In the second case the instance
    // wins over the class.
    EXPECT_EQ((FocusedWindow{.appId = "a", .wmInstance = "b"}).ruleId(), "a");
    EXPECT_EQ((FocusedWindow{.wmInstance = "b", .wmClass = "c"}).ruleId(), "b");
    EXPECT_EQ((FocusedWindow{.executable = "d"}).ruleId(), "d");
}

TEST(AppMatchTest, CutWindowTextNeverSplitsACharacter)
{
    // 511 ASCII bytes then a three-byte character across the limit.
    std::string text(FocusedWindow::kMaxTextBytes - 1, 'x');
    text += "\xE4\xB8\xAD";
    // The text is kMaxTextBytes + 2 bytes long. Keeping kMaxTextBytes would keep the first byte of
    // the three-byte character, so the whole character is dropped, leaving kMaxTextBytes - 1
    // bytes.
    EXPECT_EQ(cutWindowText(text), std::string(FocusedWindow::kMaxTextBytes - 1, 'x'));
    EXPECT_EQ(cutWindowText("short"), "short");
}

TEST(AppRulesTest, SetAndRemoveKeepIdsUniqueAndRefuseWhatCannotBeKept)
{
    AppRules rules;
    // Ids are matched ignoring case. Replacing keeps the first stored spelling "Steam" and changes
    // only the profile.
    EXPECT_EQ(rules.set("Steam", 2), AppRules::Change::Added);
    EXPECT_EQ(rules.set("steam", 3), AppRules::Change::Replaced);
    ASSERT_EQ(rules.rules.size(), 1u);
    EXPECT_EQ(rules.rules[0].appId, "Steam");
    EXPECT_EQ(rules.rules[0].profile, 3);

    // Each of these is refused and none is added: ids with '=', a leading '[' or ';', leading
    // space, tab or newline, an empty id, or one longer than kMaxAppIdBytes; and profiles 0 and 6.
    const struct {
        std::string id;
        int32_t profile;
        AppRules::Change expected;
    } refused[] = {
        {"", 1, AppRules::Change::BadAppId},
        {"a=b", 1, AppRules::Change::BadAppId},
        {"[section]", 1, AppRules::Change::BadAppId},
        {";comment", 1, AppRules::Change::BadAppId},
        {" padded", 1, AppRules::Change::BadAppId},
        {"tab\there", 1, AppRules::Change::BadAppId},
        {"line\nbreak", 1, AppRules::Change::BadAppId},
        {std::string(AppRules::kMaxAppIdBytes + 1, 'a'), 1, AppRules::Change::BadAppId},
        {"ok", 0, AppRules::Change::BadProfile},
        {"ok", 6, AppRules::Change::BadProfile},
    };
    for (const auto& c : refused)
        EXPECT_EQ(rules.set(c.id, c.profile), c.expected) << c.id;
    EXPECT_EQ(rules.rules.size(), 1u);
    EXPECT_EQ(rules.set("org.gnome.Nautilus", 1), AppRules::Change::Added);
    // An id of exactly kMaxAppIdBytes is accepted, so the length limit is inclusive.
    EXPECT_EQ(rules.set(std::string(AppRules::kMaxAppIdBytes, 'a'), 1), AppRules::Change::Added);

    // Once the list holds kMaxRules, a new id is Full. Replacing an existing one still works
    // because the count does not grow.
    while (rules.rules.size() < AppRules::kMaxRules)
        rules.set("app" + std::to_string(rules.rules.size()), 1);
    EXPECT_EQ(rules.set("one-more", 1), AppRules::Change::Full);
    EXPECT_EQ(rules.set("STEAM", 4), AppRules::Change::Replaced) << "a full list still changes profiles";

    // remove also ignores case. A second remove finds nothing, and find then returns null.
    EXPECT_EQ(rules.remove("steam"), AppRules::Change::Removed);
    EXPECT_EQ(rules.remove("steam"), AppRules::Change::NotFound);
    EXPECT_EQ(rules.find("Steam"), nullptr);
}

} // namespace
} // namespace z3
