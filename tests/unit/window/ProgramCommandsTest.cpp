#include "core/window/ProgramCommands.h"

#include "core/ini/ProfileFile.h"
#include "core/macro/MacroFile.h"
#include "core/macro/MacroStore.h"
#include "core/text/Utf16.h"
#include "support/MemoryFileSystem.h"
#include "support/RecordingProgramUi.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

using RecordingMessages = test::RecordingProgramUi;

// A config.ini with user edits in Config1..5 and the factory presets.
constexpr const char* kConfig = "[Init]\nCurConfig=3\n"
                                "[Config1]\nK1=9\nDPI_SET_EN1=0\n"
                                "[Config3]\nK1=30\n"
                                "[CfgReset2]\nK1=2\nK2=1\nDPI_SET1=3\nDPI_SET_EN1=1\nLED_STATUS=1\n"
                                "[CfgReset3]\nK1=1\nK2=36\nDPI_LEVEL=1\nDPI_SET2=4\nDPI_SET_EN2=1\n"
                                "[CfgReset4]\nK1=1\nWHEEL_STATUS=1\n"
                                "[CfgReset5]\nK1=1\nK6=41\n";

class ProgramCommandsTest : public ::testing::Test {
protected:
    ProgramCommandsTest()
    {
        files.files[paths.configIni()] = kConfig;
        MacroStore defaults;
        defaults.modify([](MacroStoreData& data) {
            data.createMacro(u"default");
            data.createMacro(u"second");
        });
        saveMacroFile(defaults, files, paths.defaultMacroDat());
        macros.modify([](MacroStoreData& data) { data.createMacro(u"recorded since"); });
        model.profileIndex = 3;
    }

    std::string read(const std::string& section, const std::string& key)
    {
        return ProfileFile::load(files, paths.configIni()).read(section, key, 16);
    }

    test::MemoryFileSystem files;
    AppPaths paths{"/app"};
    ConfigModel model;
    ConfigStore store{files, paths.configIni()};
    MacroStore macros;
    RecordingMessages messages;
    int applies = 0;
    ProgramCommands commands{{model, store, macros, files, paths, messages, [this] { ++applies; }}};
};

TEST_F(ProgramCommandsTest, ResetRebuildsTheProfilesFromDefaultsAndPresetsThenApplies)
{
    commands.resetToDefaults();

    // Profile 1 from the built-in defaults.
    const char* const defaults[][2] = {{"K1", "1"}, {"K6", "6"}, {"DPI_LEVEL", "0"}, {"WHEEL_STATUS", "0"},
        {"DPI_SET1", "1"}, {"DPI_SET2", "2"}, {"DPI_SET3", "4"}, {"DPI_SET4", "0"}, {"DPI_SET_EN1", "1"},
        {"DPI_SET_EN4", "1"}, {"LED_STATUS", "0"}};
    for (const auto& [key, value] : defaults)
        EXPECT_EQ(read("Config1", key), value) << key;
    // Profiles 2..5 are copies of the presets, key by key.
    const char* const keys[] = {"K1", "K2", "K6", "DPI_LEVEL", "WHEEL_STATUS", "DPI_SET1", "DPI_SET2",
        "DPI_SET_EN1", "DPI_SET_EN2", "LED_STATUS"};
    for (int n = 2; n <= 5; ++n)
        for (const char* key : keys)
            EXPECT_EQ(read("Config" + std::to_string(n), key),
                read("CfgReset" + std::to_string(n), key).empty() ? "0"
                                                                  : read("CfgReset" + std::to_string(n), key))
                << n << " " << key;

    // The active profile stays selected and is the one in the model.
    EXPECT_EQ(model.profileIndex, 3);
    EXPECT_EQ(model.buttonFunctionCode[2], 36);
    EXPECT_EQ(model.dpiLevel, 1);
    EXPECT_EQ(applies, 1);

    // The macros are the default set, in memory and in Macro.dat.
    EXPECT_EQ(macros.count(), 2);
    EXPECT_EQ(utf8FromUtf16(macros.record(0).nameView()), "default");
    MacroStore saved;
    loadMacroFile(saved, files, paths.macroDat(), messages);
    EXPECT_EQ(saved.count(), 2);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ProgramCommandsTest, ResetIsOneSaveOfConfigIni)
{
    const int before = files.writes;
    commands.resetToDefaults();
    EXPECT_EQ(files.writes - before, 2); // config.ini once, Macro.dat once (the apply is faked)
}

TEST_F(ProgramCommandsTest, ResetWithoutDefaultMacrosSaysSoAndLeavesAnEmptyStore)
{
    files.files.erase(paths.defaultMacroDat());
    commands.resetToDefaults();
    EXPECT_EQ(messages.shown(), std::vector<std::string>{"找不到配置文件"});
    EXPECT_EQ(macros.count(), 0);
    EXPECT_EQ(applies, 1);
}

TEST_F(ProgramCommandsTest, SelectingAProfileLoadsIt)
{
    commands.selectProfile(1);
    EXPECT_EQ(model.profileIndex, 1);
    EXPECT_EQ(model.buttonFunctionCode[1], 9);
    EXPECT_EQ(model.dpiStageEnabled[1], 0);
}

TEST_F(ProgramCommandsTest, StoringTheLevelWritesItIntoTheAppliedStateAndReloadsIt)
{
    model.dpiLevel = 2;
    commands.storeLevelAndReloadApplied();
    EXPECT_EQ(read("Config6", "DPI_LEVEL"), "2");
    EXPECT_EQ(model.dpiLevel, 2);
    EXPECT_EQ(model.buttonFunctionCode[1], 0); // the rest of section 6 is empty here
}

} // namespace
} // namespace z3
