/*
 * Tests reading, writing and editing app rules in the settings file. readAppRules turns a parsed
 * ProfileFile into AppRules plus a list of problems; it skips each bad line and names its kind and
 * text rather than failing the whole read. AppRulesStore works through ProgramSettings on the
 * in-memory file system: save writes the [AppProfiles] and [AppProfileRules] sections and load
 * reads them back. edit runs a callback on the loaded rules and writes the result only when the
 * callback returns true. It returns false when the callback refuses, when the write fails or when
 * the file cannot be read.
 */
#include "core/apprules/AppRulesFile.h"

#include "core/settings/ProgramSettings.h"
#include "support/MemoryFileSystem.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

using Kind = AppRuleProblem::Kind;

// Parses the text as the settings file would be parsed, then reads the rules, without going
// through file I/O.
LoadedAppRules read(std::string_view text)
{
    return readAppRules(ProfileFile::parse(text));
}

TEST(AppRulesFileTest, AMissingFileMeansOnWithStayAndNoRules)
{
    // Empty text means enabled, no default profile (stay), no rules and no problems.
    const LoadedAppRules loaded = read("");
    EXPECT_TRUE(loaded.rules.enabled);
    EXPECT_EQ(loaded.rules.defaultProfile, std::nullopt);
    EXPECT_TRUE(loaded.rules.rules.empty());
    EXPECT_TRUE(loaded.problems.empty());
}

TEST(AppRulesFileTest, GoodLinesAreReadInFileOrder)
{
    // CRLF line ends, comment lines and spaces around '=' are accepted. The value "4" loses its
    // quotes and reads as profile 4.
    const LoadedAppRules loaded = read("[AppProfiles]\r\nEnabled=0\r\nDefault=3\r\n"
                                       "[AppProfileRules]\r\n; games\r\nsteam_app_570=2\r\n"
                                       "org.mozilla.firefox = 1\r\n\"quoted\"=\"4\"\r\n");
    EXPECT_FALSE(loaded.rules.enabled);
    EXPECT_EQ(loaded.rules.defaultProfile, 3);
    ASSERT_EQ(loaded.rules.rules.size(), 3u);
    EXPECT_EQ(loaded.rules.rules[0].appId, "steam_app_570");
    EXPECT_EQ(loaded.rules.rules[1].appId, "org.mozilla.firefox");
    EXPECT_EQ(loaded.rules.rules[1].profile, 1);
    // Keys are not unquoted by the file's rules: the quotes are the id's.
    EXPECT_EQ(loaded.rules.rules[2].appId, "\"quoted\"");
    EXPECT_EQ(loaded.rules.rules[2].profile, 4);
    EXPECT_TRUE(loaded.problems.empty());
}

TEST(AppRulesFileTest, EachBadLineIsSkippedAndNamedWhileTheRestIsRead)
{
    const LoadedAppRules loaded = read("[AppProfiles]\nEnabled=maybe\nDefault=9\n"
                                       "[AppProfileRules]\n"
                                       "good=1\n"
                                       "zero=0\n"
                                       "six=6\n"
                                       "word=two\n"
                                       "two-digits=12\n"
                                       "empty=\n"
                                       ";comment=1\n"
                                       "GOOD=2\n"
                                       "no equals sign\n"
                                       "last=5\n");
    // Default=9 is out of range, so the default stays at nullopt.
    EXPECT_TRUE(loaded.rules.enabled) << "a bad flag keeps the default";
    EXPECT_EQ(loaded.rules.defaultProfile, std::nullopt) << "a bad default keeps stay";
    ASSERT_EQ(loaded.rules.rules.size(), 2u);
    EXPECT_EQ(loaded.rules.rules[0].appId, "good");
    EXPECT_EQ(loaded.rules.rules[0].profile, 1);
    EXPECT_EQ(loaded.rules.rules[1].appId, "last");

    // Problems come in file order. Values 0, 6, 12, a word and an empty value are bad profiles.
    // "GOOD=2" is a duplicate of "good" ignoring case, and the first line wins. The line with no
    // equals sign adds no problem, and "last=5" after it is still read.
    const std::vector<AppRuleProblem> expected = {
        {Kind::BadEnabled, "Enabled=maybe"},
        {Kind::BadDefault, "Default=9"},
        {Kind::BadProfile, "zero=0"},
        {Kind::BadProfile, "six=6"},
        {Kind::BadProfile, "word=two"},
        {Kind::BadProfile, "two-digits=12"},
        {Kind::BadProfile, "empty="},
        {Kind::BadAppId, ";comment=1"},
        {Kind::Duplicate, "GOOD=2"},
    };
    EXPECT_EQ(loaded.problems, expected);
}

TEST(AppRulesFileTest, LimitsHoldOnAHostileFile)
{
    std::string text = "[AppProfileRules]\n";
    // kMaxRules + 3 rule lines, then a 2000-byte key. The first kMaxRules lines become rules, and
    // the rest plus the long key give four problems: the first is TooMany, the last BadAppId.
    for (size_t i = 0; i < AppRules::kMaxRules + 3; ++i)
        text += "app" + std::to_string(i) + "=1\n";
    text += std::string(2000, 'k') + "=1\n";
    const LoadedAppRules loaded = read(text);
    EXPECT_EQ(loaded.rules.rules.size(), AppRules::kMaxRules);
    ASSERT_EQ(loaded.problems.size(), 4u);
    EXPECT_EQ(loaded.problems[0].kind, Kind::TooMany);
    EXPECT_EQ(loaded.problems[3].kind, Kind::BadAppId);
    EXPECT_LE(loaded.problems[3].line.size(), 83u) << "a long line is shown cut";
}

constexpr const char* kPath = "/data/settings.ini";

class AppRulesStoreTest : public ::testing::Test {
protected:
    test::MemoryFileSystem files;
    // settings is built on files and store on settings, so this declaration order is also the
    // order of construction.
    ProgramSettings settings{files, kPath};
    AppRulesStore store{settings};
};

TEST_F(AppRulesStoreTest, ASavedSetReadsBackTheSame)
{
    AppRules rules;
    rules.enabled = false;
    rules.defaultProfile = 4;
    rules.set("Steam", 2);
    rules.set("org.kde.dolphin", 5);
    // The flag is written as 0 or 1, and rules are written in insertion order with their stored
    // spelling.
    ASSERT_TRUE(store.save(rules));
    EXPECT_EQ(files.files[kPath],
        "[AppProfiles]\nEnabled=0\nDefault=4\n[AppProfileRules]\nSteam=2\norg.kde.dolphin=5\n");
    const LoadedAppRules loaded = store.load();
    EXPECT_FALSE(loaded.rules.enabled);
    EXPECT_EQ(loaded.rules.defaultProfile, 4);
    ASSERT_EQ(loaded.rules.rules.size(), 2u);
    EXPECT_EQ(loaded.rules.rules[1].appId, "org.kde.dolphin");
    EXPECT_EQ(loaded.rules.rules[1].profile, 5);

    // A default of nullopt is written as "Default=stay".
    rules.defaultProfile.reset();
    ASSERT_TRUE(store.save(rules));
    EXPECT_NE(files.files[kPath].find("Default=stay\n"), std::string::npos);
}

TEST_F(AppRulesStoreTest, AnEditKeepsOtherSectionsCommentsAndSkippedLines)
{
    files.files[kPath] = "[Notices]\nEnabled=1\n\n[AppProfileRules]\n; mine\nsteam=2\nbroken=9\nfirefox=1\n"
                         "STEAM=3\n\n[Other]\nx=1\n";
    // The callback returns true to have its changes saved.
    ASSERT_TRUE(store.edit([](AppRules& rules) {
        rules.remove("firefox");
        rules.set("steam", 4);
        rules.set("code", 1);
        return true;
    }));
    // The kept rule is rewritten in place, the removed one goes, and so does
    // the duplicate (it would have become the rule); a bad line of an id
    // without a rule stays as the user wrote it.
    EXPECT_EQ(files.files[kPath],
        "[Notices]\nEnabled=1\n\n[AppProfileRules]\n; mine\nsteam=4\nbroken=9\ncode=1\n\n"
        "[Other]\nx=1\n[AppProfiles]\nEnabled=1\nDefault=stay\n");
}

TEST_F(AppRulesStoreTest, WhatIsSavedIsWhatReadsBackWhateverTheFileHeld)
{
    // Lines that reading skipped must not come back as rules after a change:
    // a duplicate of a removed rule, one beyond the limit once there is room,
    // a bad profile of an id that now has a rule.
    std::string full = "[AppProfileRules]\nsteam=2\nSTEAM=3\ncode=9\n";
    for (size_t i = 1; i < AppRules::kMaxRules; ++i)
        full += "app" + std::to_string(i) + "=1\n";
    full += "late=4\n";
    files.files[kPath] = full;
    ASSERT_TRUE(store.edit([](AppRules& rules) {
        rules.remove("steam");
        rules.set("code", 5);
        return true;
    }));
    const LoadedAppRules back = store.load();
    EXPECT_TRUE(back.problems.empty());
    EXPECT_EQ(back.rules.find("steam"), nullptr);
    EXPECT_EQ(back.rules.find("late"), nullptr);
    ASSERT_NE(back.rules.find("code"), nullptr);
    EXPECT_EQ(back.rules.find("code")->profile, 5);
    EXPECT_EQ(back.rules.rules.size(), AppRules::kMaxRules);
}

TEST_F(AppRulesStoreTest, ARefusedEditOrAFailedSaveChangesNothing)
{
    files.files[kPath] = "[AppProfileRules]\nsteam=2\n";
    // Removing an absent id is not Removed, so the callback returns false and the file is not
    // written.
    EXPECT_FALSE(
        store.edit([](AppRules& rules) { return rules.remove("absent") == AppRules::Change::Removed; }));
    EXPECT_EQ(files.files[kPath], "[AppProfileRules]\nsteam=2\n");
    // With writes failing, edit returns false and the stored text is unchanged.
    files.failWrites = true;
    EXPECT_FALSE(store.edit([](AppRules& rules) { return rules.set("code", 1) == AppRules::Change::Added; }));
    EXPECT_EQ(files.files[kPath], "[AppProfileRules]\nsteam=2\n");
    files.failWrites = false;
    // An unreadable file makes edit return false; only the return value is checked.
    files.brokenReads[kPath] = FileSystem::ReadStatus::Unreadable;
    EXPECT_FALSE(store.edit([](AppRules& rules) { return rules.set("code", 1) == AppRules::Change::Added; }));
}

} // namespace
} // namespace z3
