/*
 * Tests how the interface language is picked. languageOfLocale reads the locale variables through
 * an EnvironmentLookup. chooseLanguage puts a command-line choice before a stored one, and a
 * stored one before the locale. storedLanguage and storeLanguage keep the choice in program
 * settings backed by an in-memory file system.
 */
#include "core/i18n/Language.h"

#include "core/settings/ProgramSettings.h"
#include "support/MemoryFileSystem.h"

#include <gtest/gtest.h>
#include <map>

namespace z3 {
namespace {

// The map is moved into the lambda so the lookup owns it; a name not in the map reads as unset.
EnvironmentLookup environmentOf(std::map<std::string, std::string> variables)
{
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        const auto it = variables.find(std::string(name));
        if (it == variables.end())
            return std::nullopt;
        return it->second;
    };
}

TEST(LanguageOfLocale, FirstSetVariableDecides)
{
    struct Case {
        std::map<std::string, std::string> environment;
        Language expected;
    };
    // Chinese is the fallback: no variable, C, POSIX, C.UTF-8 and non-English locales all give it;
    // LC_ALL=C beats an English LC_MESSAGES, and the order inside LANGUAGE matters.
    const Case cases[] = {
        {{}, Language::Chinese},
        {{{"LANG", "en_US.UTF-8"}}, Language::English},
        {{{"LANG", "zh_CN.UTF-8"}}, Language::Chinese},
        {{{"LANG", "C"}}, Language::Chinese},
        {{{"LANG", "POSIX"}}, Language::Chinese},
        {{{"LANG", "C.UTF-8"}}, Language::Chinese},
        {{{"LANG", "de_DE.UTF-8"}}, Language::Chinese},
        // LANGUAGE comes first and may list several languages.
        {{{"LANGUAGE", "en_GB:en"}, {"LANG", "zh_CN.UTF-8"}}, Language::English},
        {{{"LANGUAGE", "zh_CN:en"}, {"LANG", "en_US.UTF-8"}}, Language::Chinese},
        // An empty variable counts as not set.
        {{{"LANGUAGE", ""}, {"LC_ALL", "en_US.UTF-8"}}, Language::English},
        {{{"LC_ALL", "C"}, {"LC_MESSAGES", "en_US.UTF-8"}}, Language::Chinese},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, Language::English},
        {{{"LC_MESSAGES", "zh_TW.UTF-8"}, {"LANG", "en_US.UTF-8"}}, Language::Chinese},
    };
    for (const Case& c : cases) {
        // The variables are printed with a failure, so the failing row can be found.
        std::string shown;
        for (const auto& [name, value] : c.environment)
            shown += name + "=" + value + " ";
        EXPECT_EQ(languageOfLocale(environmentOf(c.environment)), c.expected) << shown;
    }
}

TEST(ChooseLanguage, CommandLineThenStoredChoiceThenLocale)
{
    const EnvironmentLookup english = environmentOf({{"LANG", "en_US.UTF-8"}});
    EXPECT_EQ(chooseLanguage(std::nullopt, std::nullopt, english), Language::English);
    // A stored choice overrides the English locale.
    EXPECT_EQ(chooseLanguage(std::nullopt, Language::Chinese, english), Language::Chinese);
    // The command line overrides both the stored choice and the locale.
    EXPECT_EQ(chooseLanguage(Language::English, Language::Chinese, english), Language::English);
    EXPECT_EQ(chooseLanguage(Language::Chinese, std::nullopt, english), Language::Chinese);
}

TEST(StoredLanguage, RoundTripsAndIgnoresUnknownValues)
{
    test::MemoryFileSystem files;
    ProgramSettings settings(files, "/data/settings.ini");
    // Nothing stored yet reads as nullopt.
    EXPECT_EQ(storedLanguage(settings), std::nullopt);
    ASSERT_TRUE(storeLanguage(settings, Language::English));
    EXPECT_EQ(storedLanguage(settings), Language::English);
    // A stored value that is not a language name reads as nothing stored, not as an error.
    ASSERT_TRUE(settings.write(kLanguageSection, kLanguageKey, "fr"));
    EXPECT_EQ(storedLanguage(settings), std::nullopt);
    // Parsing is case-sensitive, so "EN" is rejected.
    EXPECT_EQ(parseLanguage("EN"), std::nullopt);
}

} // namespace
} // namespace z3
