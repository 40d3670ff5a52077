#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace z3 {

class ProgramSettings;

// The languages the user interface speaks. Chinese is the program's own
// language and the default; English is for users whose desktop asks for it.
// Stored files (config.ini, Macro.dat, exported profiles) are the same bytes
// in either language.
enum class Language { Chinese, English };

// "zh" and "en" (the command line's and the settings file's spelling).
std::optional<Language> parseLanguage(std::string_view code);
std::string_view languageCode(Language language);

// Reads one environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The language the user's locale asks for: the first of LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG that is set and not empty decides; English when it
// starts with "en" (LANGUAGE may list several, "en_GB:en"), Chinese for
// anything else, "C" and "POSIX" included, and when none is set.
Language languageOfLocale(const EnvironmentLookup& environment);

// The settings file's key for the user's choice in the tray menu.
inline constexpr std::string_view kLanguageSection = "Interface";
inline constexpr std::string_view kLanguageKey = "Language";

// The choice stored in the settings, if any (an unknown value is no choice).
std::optional<Language> storedLanguage(const ProgramSettings& settings);
bool storeLanguage(ProgramSettings& settings, Language language);

// The language of this run: `--lang` wins, then the stored choice, then the
// locale.
Language chooseLanguage(std::optional<Language> commandLine, std::optional<Language> stored,
    const EnvironmentLookup& environment);

// The skins folder of a language, relative to the program folder: "skins"
// holds the Chinese skin, "skins-en" the English one. A language whose folder
// lacks a skin falls back to "skins" (AppPaths decides, it sees the files).
std::string_view skinsFolderName(Language language);

} // namespace z3
