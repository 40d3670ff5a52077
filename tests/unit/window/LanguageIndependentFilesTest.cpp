/*
 * Checks that the window's saving commands write the same file bytes whichever UI language is
 * chosen, while their failure messages follow that language. Both tests build ProgramCommands over
 * an in-memory file system, a config model and store, macro stores, app paths and a recording UI
 * whose uiLanguage is set per run.
 */
#include "core/config/ConfigStore.h"
#include "core/macro/MacroFile.h"
#include "core/macro/MacroStore.h"
#include "core/text/UserTexts.h"
#include "core/window/ProgramCommands.h"
#include "support/MemoryFileSystem.h"
#include "support/RecordingProgramUi.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace z3 {
namespace {

// Profile 2 is current, and Config2 and CfgReset2 give it different values (K1 is 9 in one and 2
// in the other).
constexpr const char* kConfig = "[Init]\nCurConfig=2\n"
                                "[Config2]\nK1=9\nDPI_SET_EN1=0\n"
                                "[CfgReset2]\nK1=2\nK2=1\nDPI_SET1=3\nDPI_SET_EN1=1\nLED_STATUS=1\n";

// The files after the window's saving commands ran in `language`: a
// profile saved, exported, the DPI level stored, and a reset (config.ini
// and Macro.dat rewritten from the defaults).
std::map<std::string, std::string> filesSavedIn(Language language)
{
    test::MemoryFileSystem files;
    const AppPaths paths{"/app"};
    files.files[paths.configIni()] = kConfig;
    MacroStore defaults;
    // The default Macro.dat holds one macro with a non-ASCII name, so the reset writes non-ASCII
    // macro data in both runs.
    defaults.modify([](MacroStoreData& data) { data.createMacro(u"默认"); });
    saveMacroFile(defaults, files, paths.defaultMacroDat());

    ConfigModel model;
    ConfigStore store{files, paths.configIni()};
    MacroStore macros;
    test::RecordingProgramUi messages;
    messages.uiLanguage = language;
    ProgramCommands commands{{model, store, macros, files, paths, messages, [] {}}};

    commands.selectProfile(2);
    model.buttonFunctionCode[3] = 41;
    commands.saveProfile();
    commands.exportProfile("/out/profile.ini");
    model.dpiLevel = 2;
    commands.storeLevelAndReloadApplied();
    commands.resetToDefaults();
    EXPECT_TRUE(messages.shown().empty()) << "every save worked";
    // The whole file map is returned so that the comparison covers every file written, not just
    // the two checked by name.
    return files.files;
}

TEST(LanguageIndependentFiles, SavedFilesAreTheSameBytesInEitherLanguage)
{
    const auto chinese = filesSavedIn(Language::Chinese);
    const auto english = filesSavedIn(Language::English);
    EXPECT_TRUE(chinese.contains("/app/Macro.dat"));
    EXPECT_TRUE(chinese.contains("/out/profile.ini"));
    EXPECT_EQ(chinese, english);
}

// The language reaches the messages of the same commands: a failed save is
// told in the UI's language.
TEST(LanguageIndependentFiles, AFailedSaveIsToldInTheUiLanguage)
{
    for (const auto language : {Language::Chinese, Language::English}) {
        test::MemoryFileSystem files;
        const AppPaths paths{"/app"};
        files.files[paths.configIni()] = kConfig;
        // failWrites makes every write fail, so saveProfile and exportProfile each show one
        // message, in call order.
        files.failWrites = true;
        ConfigModel model;
        ConfigStore store{files, paths.configIni()};
        MacroStore macros;
        test::RecordingProgramUi messages;
        messages.uiLanguage = language;
        ProgramCommands commands{{model, store, macros, files, paths, messages, [] {}}};

        commands.saveProfile();
        commands.exportProfile("/out/profile.ini");
        const std::vector<std::string> expected{
            text::saveFailure(language, paths.configIni()), text::saveFailure(language, "/out/profile.ini")};
        EXPECT_EQ(messages.shown(), expected);
    }
}

} // namespace
} // namespace z3
