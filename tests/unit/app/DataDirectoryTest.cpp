/*
 * Tests where user files live and how they are seeded. chooseDataDirectory works only from plain
 * facts (program folder, whether it is writable, the XDG config value and home), so it needs no
 * real system. seedDataDirectory copies the installed defaults into the data folder through the
 * in-memory file system and returns the paths it failed to write. The SeedTest fixture fixes the
 * program folder at /app and the data folder at /cfg.
 */
#include "core/app/DataDirectory.h"

#include "support/MemoryFileSystem.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

TEST(DataDirectory, ProgramFolderWhileWritableElseTheUsersConfigFolder)
{
    // The expected results show the order of choice. A writable program folder wins. Otherwise an
    // absolute XDG folder gets a fixed subfolder appended, or else home plus .config is used. With
    // no home at all, the program folder is kept even though it is not writable.
    const struct {
        const char* name;
        DataDirectoryFacts facts;
        const char* chosen;
    } cases[] = {
        {"build tree", {"/src/build/app", true, "/x", "/home/u"}, "/src/build/app"},
        {"installed", {"/usr/lib/zerrat-z3", false, "/home/u/.cfg", "/home/u"}, "/home/u/.cfg/zerrat-z3"},
        {"xdg unset", {"/usr/lib/zerrat-z3", false, "", "/home/u"}, "/home/u/.config/zerrat-z3"},
        {"xdg relative", {"/usr/lib/zerrat-z3", false, "cfg", "/home/u"}, "/home/u/.config/zerrat-z3"},
        {"no home", {"/usr/lib/zerrat-z3", false, "", ""}, "/usr/lib/zerrat-z3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseDataDirectory(c.facts), c.chosen) << c.name;
}

TEST(DataDirectory, PathsKeepSkinsBesideTheProgramAndUserFilesInTheDataFolder)
{
    // The installed copies are named in the program folder and the user copies in the data folder,
    // while the skins and factory macros stay with the program.
    const AppPaths paths("/usr/lib/zerrat-z3", "/home/u/.config/zerrat-z3");
    EXPECT_EQ(paths.configIni(), "/home/u/.config/zerrat-z3/config.ini");
    EXPECT_EQ(paths.macroDat(), "/home/u/.config/zerrat-z3/Macro.dat");
    EXPECT_EQ(paths.installedConfigIni(), "/usr/lib/zerrat-z3/config.ini");
    EXPECT_EQ(paths.installedMacroDat(), "/usr/lib/zerrat-z3/Macro.dat");
    EXPECT_EQ(paths.skinsDirectory(), "/usr/lib/zerrat-z3/skins");
    EXPECT_EQ(paths.defaultMacroDat(), "/usr/lib/zerrat-z3/skins/defMacro.dat");
}

class SeedTest : public ::testing::Test {
protected:
    const AppPaths paths{"/app", "/cfg"};
    test::MemoryFileSystem files;
};

TEST_F(SeedTest, FirstStartCopiesTheInstalledDefaults)
{
    files.files = {{"/app/config.ini", "[Init]\nCurConfig=1\n"}, {"/app/Macro.dat", "macros"},
        {"/app/skins/defMacro.dat", "factory"}};
    // An empty result means no write failed.
    EXPECT_TRUE(seedDataDirectory(files, paths).empty());
    EXPECT_EQ(files.files["/cfg/config.ini"], "[Init]\nCurConfig=1\n");
    EXPECT_EQ(files.files["/cfg/Macro.dat"], "macros");
}

TEST_F(SeedTest, MacrosFallBackToTheFactoryDefaults)
{
    // With no installed Macro.dat, the factory defMacro.dat from the skins folder is copied in its
    // place.
    files.files = {{"/app/config.ini", "c"}, {"/app/skins/defMacro.dat", "factory"}};
    EXPECT_TRUE(seedDataDirectory(files, paths).empty());
    EXPECT_EQ(files.files["/cfg/Macro.dat"], "factory");
}

TEST_F(SeedTest, TheUsersFilesAreNeverOverwritten)
{
    files.files = {{"/app/config.ini", "default"}, {"/app/Macro.dat", "default"}, {"/cfg/config.ini", "mine"},
        {"/cfg/Macro.dat", "mine too"}};
    EXPECT_TRUE(seedDataDirectory(files, paths).empty());
    // writes stays at zero, so existing user files are not even rewritten with their own content.
    EXPECT_EQ(files.writes, 0);
    EXPECT_EQ(files.files["/cfg/config.ini"], "mine");
    EXPECT_EQ(files.files["/cfg/Macro.dat"], "mine too");
}

TEST_F(SeedTest, AnUnreadableUserFileIsNotReplacedByADefault)
{
    files.files = {{"/app/config.ini", "default"}};
    // The user's file exists but cannot be read; seeding must still treat it as present. Only the
    // absence of a new file is checked here, not the returned list.
    files.brokenReads["/cfg/config.ini"] = FileSystem::ReadStatus::Unreadable;
    seedDataDirectory(files, paths);
    EXPECT_EQ(files.files.count("/cfg/config.ini"), 0u);
}

TEST_F(SeedTest, MissingDefaultsWriteNothingAndAreNoFailure)
{
    // With an empty file system there is nothing to copy, so nothing is written and nothing is
    // reported as failed.
    EXPECT_TRUE(seedDataDirectory(files, paths).empty());
    EXPECT_EQ(files.writes, 0);
}

TEST_F(SeedTest, FailedWritesAreReportedByPath)
{
    files.files = {{"/app/config.ini", "c"}, {"/app/Macro.dat", "m"}};
    files.failWrites = true;
    // Failed paths come back in seeding order: the config file first, then the macros.
    EXPECT_EQ(
        seedDataDirectory(files, paths), (std::vector<std::string>{"/cfg/config.ini", "/cfg/Macro.dat"}));
}

TEST_F(SeedTest, TheProgramFolderAsDataFolderIsLeftAlone)
{
    // The one-argument form makes the data folder the program folder, so a copy would target the
    // defaults themselves; nothing is written even though a factory file is available.
    const AppPaths same("/app");
    files.files = {{"/app/skins/defMacro.dat", "factory"}};
    EXPECT_TRUE(seedDataDirectory(files, same).empty());
    EXPECT_EQ(files.writes, 0);
}

} // namespace
} // namespace z3
