#include "core/window/ProgramCommands.h"

#include "core/ini/ProfileFile.h"
#include "core/macro/MacroFile.h"
#include "core/macro/MacroStore.h"
#include "core/text/UserTexts.h"
#include "core/text/Utf16.h"
#include "support/MemoryFileSystem.h"
#include "support/RecordingProgramUi.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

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

    // The messages shown since the first `start` ones.
    std::vector<std::string> shownSince(size_t start) const
    {
        const auto all = messages.shown();
        return {all.begin() + static_cast<std::ptrdiff_t>(start), all.end()};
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

// Without a readable default set the reset goes on for the profiles, says
// so, and keeps the user's macros in memory and in Macro.dat.
TEST_F(ProgramCommandsTest, ResetWithoutReadableDefaultMacrosKeepsTheUsersMacros)
{
    saveMacroFile(macros, files, paths.macroDat());
    const std::string userFile = files.files[paths.macroDat()];
    for (const auto status : {FileSystem::ReadStatus::Missing, FileSystem::ReadStatus::Unreadable,
             FileSystem::ReadStatus::TooLarge}) {
        SCOPED_TRACE(static_cast<int>(status));
        files.brokenReads[paths.defaultMacroDat()] = status;
        const size_t seen = messages.shown().size();
        applies = 0;
        commands.resetToDefaults();
        EXPECT_EQ(shownSince(seen), std::vector<std::string>{"找不到配置文件"});
        ASSERT_EQ(macros.count(), 1);
        EXPECT_EQ(utf8FromUtf16(macros.record(0).nameView()), "recorded since");
        EXPECT_EQ(files.files[paths.macroDat()], userFile);
        EXPECT_EQ(read("Config1", "K6"), "6"); // the profiles were reset
        EXPECT_EQ(applies, 1);
    }
}

// Each command that writes a file says once when the write failed, naming
// the file; with the write working it says nothing.
TEST_F(ProgramCommandsTest, FailedWritesAreReportedOnceNamingTheFile)
{
    const std::string exported = "/home/u/profile.ini";
    struct Case {
        const char* name;
        std::function<void(ProgramCommands&)> run;
        std::string failing;
    };
    const Case cases[] = {
        {"save", [](ProgramCommands& c) { c.saveProfile(); }, paths.configIni()},
        {"DPI level on hiding", [](ProgramCommands& c) { c.storeLevelAndReloadApplied(); },
            paths.configIni()},
        {"export", [&](ProgramCommands& c) { c.exportProfile(exported); }, exported},
        {"reset: config.ini", [](ProgramCommands& c) { c.resetToDefaults(); }, paths.configIni()},
        {"reset: Macro.dat", [](ProgramCommands& c) { c.resetToDefaults(); }, paths.macroDat()},
    };
    for (const Case& c : cases) {
        for (const bool fail : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fail ? " failing" : " working"));
            files.failingWrites.clear();
            if (fail)
                files.failingWrites.insert(c.failing);
            const size_t seen = messages.shown().size();
            c.run(commands);
            EXPECT_EQ(shownSince(seen),
                fail ? std::vector<std::string>{text::saveFailure(Language::Chinese, c.failing)}
                     : std::vector<std::string>{});
        }
    }
}

// A config.ini that is there but cannot be read is never replaced; the
// window's saves then say what is wrong with it, not with the disk.
TEST_F(ProgramCommandsTest, SavesOverAnUnreadableConfigIniNameItsProblem)
{
    files.brokenReads[paths.configIni()] = FileSystem::ReadStatus::NotAFile;
    const std::function<void(ProgramCommands&)> saves[] = {
        [](ProgramCommands& c) { c.saveProfile(); },
        [](ProgramCommands& c) { c.storeLevelAndReloadApplied(); },
        [](ProgramCommands& c) { c.resetToDefaults(); },
    };
    for (const auto& save : saves) {
        const size_t seen = messages.shown().size();
        save(commands);
        EXPECT_EQ(shownSince(seen),
            std::vector<std::string>{text::configNotAFile(Language::Chinese, paths.configIni())});
    }
}

// A reset that cannot save config.ini changes nothing: not the settings
// shown, not the macros, not the mouse.
TEST_F(ProgramCommandsTest, ResetThatCannotSaveConfigIniChangesNothing)
{
    model.profileIndex = 0;
    model.buttonFunctionCode[1] = 30;
    model.dpiStageEnabled[2] = 0;
    files.failingWrites.insert(paths.configIni());
    const std::string before = files.files[paths.configIni()];
    commands.resetToDefaults();
    EXPECT_EQ(files.files[paths.configIni()], before);
    EXPECT_EQ(model.profileIndex, 0);
    EXPECT_EQ(model.buttonFunctionCode[1], 30);
    EXPECT_EQ(model.dpiStageEnabled[2], 0);
    EXPECT_EQ(macros.count(), 1);
    EXPECT_EQ(files.files.count(paths.macroDat()), 0u);
    EXPECT_EQ(applies, 0);
}

// A config.ini without CurConfig gives profile index 0, which names no
// profile: the reset sends profile 1 rather than an empty section.
TEST_F(ProgramCommandsTest, ResetWithoutAProfileSelectedMakesProfile1Active)
{
    for (const int32_t index : {0, 6, -1}) {
        model.profileIndex = index;
        commands.resetToDefaults();
        EXPECT_EQ(model.profileIndex, 1) << index;
        EXPECT_EQ(model.buttonFunctionCode[1], 1) << index;
        EXPECT_EQ(model.dpiStageEnabled[1], 1) << index;
    }
}

// A user applied profile 2, looked at profile 5 and hid the window: the
// window shows (and highlights) profile 2 again, and a reset then rebuilds
// and sends profile 2, the profile that was current.
TEST_F(ProgramCommandsTest, AfterHidingAndAResetTheSelectedProfileIsTheOneShown)
{
    files.files[paths.configIni()] = std::string(kConfig) + "[Config6]\nK1=1\nK2=7\n";
    ProfileFile file = ProfileFile::load(files, paths.configIni());
    file.write("Init", "CurConfig", "2");
    ASSERT_TRUE(file.save(files, paths.configIni()));

    commands.selectProfile(5);
    commands.storeLevelAndReloadApplied();
    EXPECT_EQ(model.profileIndex, 2);
    EXPECT_EQ(model.buttonFunctionCode[2], 7);

    commands.resetToDefaults();
    EXPECT_EQ(model.profileIndex, 2);
    EXPECT_EQ(model.buttonFunctionCode[1], 2); // CfgReset2
    EXPECT_EQ(model.ledStatus, 1);
    EXPECT_EQ(applies, 1);
}

// Importing takes only a file with an exported profile; anything else is
// refused with a message naming the file, and the settings stay.
TEST_F(ProgramCommandsTest, ImportRefusesFilesWithoutAnExportedProfile)
{
    const std::string path = "/home/u/chosen.ini";
    struct Case {
        const char* name;
        std::optional<std::string> content; // nullopt: unreadable
        std::string message;                // empty: imported
    };
    const Case cases[] = {
        {"the program's own config.ini", kConfig, text::importWithoutProfile(Language::Chinese, path)},
        {"an empty Config7", "[Config7]\n[Other]\nK1=5\n",
            text::importWithoutProfile(Language::Chinese, path)},
        {"Config7 without profile keys", "[Config7]\nNAME=x\n",
            text::importWithoutProfile(Language::Chinese, path)},
        {"an empty file", "", text::importWithoutProfile(Language::Chinese, path)},
        {"unreadable", std::nullopt, text::importUnreadable(Language::Chinese, path)},
        {"an exported profile", "[config7]\nK1=1\nK2=33\nDPI_SET_EN1=1\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.brokenReads.clear();
        if (c.content)
            files.files[path] = *c.content;
        else
            files.brokenReads[path] = FileSystem::ReadStatus::Unreadable;
        commands.selectProfile(3); // K1=30, every stage disabled
        const size_t seen = messages.shown().size();
        commands.importProfile(path);
        if (c.message.empty()) {
            EXPECT_TRUE(shownSince(seen).empty());
            EXPECT_EQ(model.buttonFunctionCode[2], 33);
            EXPECT_EQ(model.dpiStageEnabled[1], 1);
        } else {
            EXPECT_EQ(shownSince(seen), std::vector<std::string>{c.message});
            EXPECT_EQ(model.buttonFunctionCode[1], 30);
            EXPECT_EQ(model.dpiStageEnabled[1], 0);
        }
        EXPECT_EQ(model.profileIndex, 3);
    }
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

    // Not stored: the level of the moment still stays in the model.
    files.failingWrites.insert(paths.configIni());
    model.dpiLevel = 3;
    commands.storeLevelAndReloadApplied();
    EXPECT_EQ(model.dpiLevel, 3);
}

// Reloading the applied state selects the profile it was applied from, so
// the highlighted profile is the one shown; without a valid CurConfig the
// selection stays.
TEST_F(ProgramCommandsTest, ReloadingTheAppliedStateSelectsTheProfileItCameFrom)
{
    struct Case {
        const char* curConfig; // nullptr: no such key
        int32_t selected;
    };
    const Case cases[] = {{"2", 2}, {"5", 5}, {"0", 4}, {"9", 4}, {nullptr, 4}};
    for (const Case& c : cases) {
        files.files[paths.configIni()]
            = (c.curConfig ? "[Init]\nCurConfig=" + std::string(c.curConfig) + "\n" : std::string())
            + "[Config6]\nK1=1\nK3=12\n";
        model.profileIndex = 4;
        commands.storeLevelAndReloadApplied();
        EXPECT_EQ(model.profileIndex, c.selected) << (c.curConfig ? c.curConfig : "missing");
        EXPECT_EQ(model.buttonFunctionCode[3], 12);
    }
}

} // namespace
} // namespace z3
