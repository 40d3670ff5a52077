/*
 * Picks the interface language from, in this order, the command line, the stored setting, then the
 * locale environment, with Chinese as the fallback. The chosen language also selects the skins
 * folder.
 */
#include "core/i18n/Language.h"

#include "core/settings/ProgramSettings.h"

#include <array>

namespace z3 {

std::optional<Language> parseLanguage(std::string_view code)
{
    if (code == "zh")
        return Language::Chinese;
    if (code == "en")
        return Language::English;
    return std::nullopt;
}

std::string_view languageCode(Language language)
{
    return language == Language::English ? "en" : "zh";
}

Language languageOfLocale(const EnvironmentLookup& environment)
{
    static constexpr std::array<std::string_view, 4> kVariables
        = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // The first variable that is set and not empty decides. Later variables are never read, so
    // LANGUAGE=zh_CN overrides LANG=en_US.
    for (const std::string_view name : kVariables) {
        const std::optional<std::string> value = environment(name);
        if (!value || value->empty())
            continue;
        // Only values starting with "en" give English; any other value, including "C" or "POSIX",
        // gives Chinese.
        return value->starts_with("en") ? Language::English : Language::Chinese;
    }
    return Language::Chinese;
}

std::optional<Language> storedLanguage(const ProgramSettings& settings)
{
    // An absent or unrecognised stored value comes back empty, so chooseLanguage falls through to
    // the locale.
    return parseLanguage(settings.read(kLanguageSection, kLanguageKey));
}

bool storeLanguage(ProgramSettings& settings, Language language)
{
    return settings.write(kLanguageSection, kLanguageKey, languageCode(language));
}

Language chooseLanguage(
    std::optional<Language> commandLine, std::optional<Language> stored, const EnvironmentLookup& environment)
{
    if (commandLine)
        return *commandLine;
    if (stored)
        return *stored;
    return languageOfLocale(environment);
}

std::string_view skinsFolderName(Language language)
{
    return language == Language::English ? "skins-en" : "skins";
}

} // namespace z3
