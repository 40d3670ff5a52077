/*
 * Checks ConfigStore, which loads and stores profiles as sections of an INI file through a
 * FileSystem interface. Most tests use an in-memory file system that counts writes, can fail them
 * and can report broken reads; the last test uses the real POSIX one in a temporary folder. A
 * store rewrites only its own keys in one save, keeps the other lines, and refuses to write once
 * the file could not be read.
 */
#include "core/config/ConfigStore.h"

#include "core/config/ConfigRules.h"
#include "core/text/UserTexts.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/MemoryFileSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

constexpr const char* kPath = "/app/config.ini";

// The section a reset of profile 1 writes, in the file's key order.
constexpr const char* kDefaultSection = "[Config1]\n"
                                        "K1=1\nK2=2\nK3=3\nK4=4\nK5=5\nK6=6\n"
                                        "DPI_LEVEL=0\nWHEEL_STATUS=0\n"
                                        "DPI_SET1=1\nDPI_SET_EN1=1\nDPI_SET2=2\nDPI_SET_EN2=1\n"
                                        "DPI_SET3=4\nDPI_SET_EN3=1\nDPI_SET4=0\nDPI_SET_EN4=1\n"
                                        "LED_STATUS=0\n";

// Fills buttons and stages with the reset constants, so storing profile 1 yields exactly
// kDefaultSection.
void setDefaults(ConfigModel& model)
{
    for (int button = 1; button <= kButtonCount; ++button)
        model.buttonFunctionCode[button] = kDefaultButtonFunctionCode[button - 1];
    for (int stage = 1; stage <= kStageCount; ++stage) {
        model.dpiStageValue[stage] = kResetDpiStageValue[stage - 1];
        model.dpiStageEnabled[stage] = kResetDpiStageEnabled[stage - 1];
    }
}

class ConfigStoreTest : public ::testing::Test {
protected:
    test::MemoryFileSystem files;
    ConfigStore store{files, kPath};
    ConfigModel model;

    void givenFile(const std::string& text) { files.files[kPath] = text; }
    // operator[] creates an empty entry if the file was never written.
    const std::string& file() { return files.files[kPath]; }
};

TEST_F(ConfigStoreTest, StoresASectionInTheFileKeyOrder)
{
    setDefaults(model);
    ASSERT_TRUE(store.storeProfile(model, 1));
    EXPECT_EQ(file(), kDefaultSection);
    EXPECT_EQ(files.writes, 1); // one save for the whole section
}

TEST_F(ConfigStoreTest, LoadConvertsValuesLikeTheIniReader)
{
    givenFile("[Config2]\n"
              "K1=31\nK2=12345\nK3=-7\nK4=abc\nK5= 9x\n"
              "WHEEL_STATUS=1\nDPI_LEVEL=2\n"
              "DPI_SET1=3\nDPI_SET_EN1=0\n"
              "DPI_SET2=1234567890123\nDPI_SET_EN2=7\n"
              "DPI_SET3=260\nDPI_SET_EN3=-1\n"
              "DPI_SET4=7\n"
              "LED_STATUS=515\n");
    model.appliedLedStatus = 2;
    store.loadProfile(model, 2);

    // The K keys read at most 4 characters (12345 gives 1234). A leading space is skipped, parsing
    // stops at a non-digit (" 9x" gives 9), and text without digits gives 0.
    const int32_t codes[] = {31, 1234, -7, 0, 9, 0}; // 4 characters read; K6 missing
    for (int button = 1; button <= kButtonCount; ++button)
        EXPECT_EQ(model.buttonFunctionCode[button], codes[button - 1]) << button;
    EXPECT_EQ(model.wheelStatus, 1);
    EXPECT_EQ(model.dpiLevel, 2);
    // DPI values keep the low 8 bits of up to 9 characters (260 gives 4). Any nonzero enable flag
    // reads as 1 and a missing one as 0. Each region is rebuilt as 45 + 5 × (stage − 1) + value,
    // so stage 4 with value 7 gives 67.
    const struct {
        uint8_t value, enabled;
        int32_t region;
    } stages[] = {
        {3, 0, 48},
        {static_cast<uint8_t>(123456789 & 0xFF), 1, 50 + (123456789 & 0xFF)}, // 9 characters, low 8 bits
        {4, 1, 59},                                                           // 260 -> 4
        {7, 0, 67},                                                           // missing enable flag
    };
    for (int stage = 1; stage <= kStageCount; ++stage) {
        EXPECT_EQ(model.dpiStageValue[stage], stages[stage - 1].value) << stage;
        EXPECT_EQ(model.appliedDpiStageValue[stage], stages[stage - 1].value) << stage;
        EXPECT_EQ(model.dpiStageEnabled[stage], stages[stage - 1].enabled) << stage;
        EXPECT_EQ(model.dpiStageRegion[stage], stages[stage - 1].region) << stage;
    }
    EXPECT_EQ(model.ledStatus, 3);        // 515 & 0xFF
    EXPECT_EQ(model.appliedLedStatus, 2); // a load leaves the applied LED mode
    // Stage 4's code 7 is out of range and reads as the 1200 fallback.
    EXPECT_EQ(dpiText(model.dpiStageValue[4]), "1200");
}

TEST_F(ConfigStoreTest, MissingFileSectionOrPresetLoadsZeros)
{
    model.buttonFunctionCode[1] = 5;
    model.dpiStageEnabled[2] = 1;
    store.loadProfile(model, 1);
    EXPECT_EQ(model.buttonFunctionCode[1], 0);
    EXPECT_EQ(model.dpiStageEnabled[2], 0);
    // With every value 0, stage 4's region is 45 + 15 = 60.
    EXPECT_EQ(model.dpiStageRegion[4], 60);
    EXPECT_EQ(store.readCurConfig(), 0);

    givenFile("[Config3]\nK1=5\n[CfgReset3]\nK1=11\n");
    // A preset reads the [CfgReset3] section instead of [Config3].
    store.loadProfile(model, 3, ProfileKind::Preset);
    EXPECT_EQ(model.buttonFunctionCode[1], 11);
}

TEST_F(ConfigStoreTest, WritesBackEnableFlagsAsOneOrZeroAndKeepsOtherLines)
{
    givenFile("; user notes\n[Init]\nCurConfig=1\n[Config1]\nDPI_SET_EN2=7\nCUSTOM=keep\n\n[Other]\nx=1\n");
    store.loadProfile(model, 1);
    ASSERT_TRUE(store.storeProfile(model, 1));
    // DPI_SET_EN2=7 was loaded as 1 and is written back as 1; comments, other sections, unknown
    // keys and blank lines survive.
    EXPECT_NE(file().find("DPI_SET_EN2=1\n"), std::string::npos);
    for (const char* kept : {"; user notes\n", "CurConfig=1\n", "CUSTOM=keep\n", "\n\n[Other]\nx=1\n"})
        EXPECT_NE(file().find(kept), std::string::npos) << kept;
}

TEST_F(ConfigStoreTest, StoreDpiLevelWritesOnlyThatKey)
{
    givenFile("[Config6]\nK1=3\nDPI_LEVEL=0\n");
    model.dpiLevel = 2;
    model.buttonFunctionCode[1] = 9;
    ASSERT_TRUE(store.storeDpiLevel(model, 6));
    // Only DPI_LEVEL changes, in place; K1 stays 3 although the model holds 9.
    EXPECT_EQ(file(), "[Config6]\nK1=3\nDPI_LEVEL=2\n");
}

TEST_F(ConfigStoreTest, RecordApplyWritesTheThreeSectionsInOneSave)
{
    ConfigModel atStart;
    setDefaults(atStart);
    atStart.profileIndex = 3;
    atStart.buttonFunctionCode[2] = 19;
    ConfigModel now = atStart;
    now.buttonFunctionCode[2] = 12; // repaired during the apply
    // The applied-state section gets atStart, profile 3 gets now, and CurConfig gets 3, all in a
    // single write.
    ASSERT_TRUE(store.recordApply(atStart, now));
    EXPECT_EQ(files.writes, 1);

    ConfigModel applied;
    store.loadProfile(applied, kAppliedStateSection);
    EXPECT_EQ(applied.buttonFunctionCode[2], 19);
    ConfigModel profile;
    store.loadProfile(profile, 3);
    EXPECT_EQ(profile.buttonFunctionCode[2], 12);
    EXPECT_EQ(store.readCurConfig(), 3);
}

TEST_F(ConfigStoreTest, HideToTrayRestoresTheAppliedStateWithTheCurrentLevel)
{
    setDefaults(model);
    model.profileIndex = 1;
    ASSERT_TRUE(store.recordApply(model, model));
    // The user edits and switches profiles without applying...
    model.buttonFunctionCode[3] = 36;
    model.profileIndex = 3;
    model.dpiLevel = 2;
    // ...then hides the window to the tray.
    ASSERT_TRUE(store.storeDpiLevel(model, kAppliedStateSection));
    store.loadProfile(model, kAppliedStateSection);
    EXPECT_EQ(model.buttonFunctionCode[3], 3);
    EXPECT_EQ(model.dpiLevel, 2);
    EXPECT_EQ(model.profileIndex, 3);
}

TEST_F(ConfigStoreTest, AFailedSaveReportsFalseAndKeepsTheFile)
{
    givenFile(kDefaultSection);
    files.failWrites = true;
    model.buttonFunctionCode[1] = 40;
    EXPECT_FALSE(store.storeProfile(model, 1));
    EXPECT_FALSE(store.recordApply(model, model));
    // Neither failed store changed the text.
    EXPECT_EQ(file(), kDefaultSection);
}

TEST_F(ConfigStoreTest, AFileThatCannotBeReadIsNamedAndNeverReplaced)
{
    using Status = FileSystem::ReadStatus;
    const struct {
        Status status;
        std::string text;
    } cases[] = {
        {Status::NotAFile,
            std::string("无法读取配置文件 ") + kPath
                + "：它不是普通文件，而是文件夹、管道或设备。\n程序不会改动此文件，本次运行中的更改将不会被保"
                  "存。"},
        {Status::TooLarge,
            std::string("无法读取配置文件 ") + kPath
                + "：文件大于 256 "
                  "MB，不是有效的配置文件。\n程序不会改动此文件，本次运行中的更改将不会被保存。"},
        {Status::Unreadable,
            std::string("无法读取配置文件 ") + kPath
                + "：没有读取权限或读取出错。\n程序不会改动此文件，本次运行中的更改将不会被保存。"},
    };
    for (const auto& c : cases) {
        // A broken read makes the load return that status and act as on an empty file; later
        // stores fail without writing, and the save failure text names the file.
        files.brokenReads[kPath] = c.status;
        model.buttonFunctionCode[1] = 7;
        EXPECT_EQ(store.loadProfile(model, 1), c.status);
        EXPECT_EQ(model.buttonFunctionCode[1], 0) << "reads as an empty file";
        EXPECT_EQ(readProblemText(Language::Chinese, kPath, c.status), c.text);
        EXPECT_FALSE(store.storeProfile(model, 1));
        EXPECT_FALSE(store.recordApply(model, model));
        EXPECT_EQ(store.saveFailureText(Language::Chinese), c.text)
            << "the file is named, not the folder or the disk";
    }
    // No case reached a write.
    EXPECT_EQ(files.writes, 0);

    // A missing file is no problem (the first save creates it); a save that
    // fails on a readable file blames the folder or the disk.
    files.brokenReads.clear();
    EXPECT_EQ(store.loadProfile(model, 1), Status::Missing);
    EXPECT_EQ(readProblemText(Language::Chinese, kPath, Status::Missing), "");
    EXPECT_EQ(readProblemText(Language::Chinese, kPath, Status::Ok), "");
    // The file reads now, so a failing write gives the general save-failure text in each language.
    files.failWrites = true;
    for (const auto language : {Language::Chinese, Language::English})
        EXPECT_EQ(store.saveFailureText(language), text::saveFailure(language, kPath));
}

TEST_F(ConfigStoreTest, ExportThenImportRestoresEveryProfileKey)
{
    setDefaults(model);
    model.buttonFunctionCode[4] = 52;
    model.dpiLevel = 3;
    model.wheelStatus = 1;
    model.dpiStageValue[2] = 0;
    model.dpiStageEnabled[3] = 0;
    model.ledStatus = 2;
    // The export holds one [Config7] section; importing it and storing it as profile 7 of a new
    // file must give the same bytes, so no key is lost.
    ASSERT_TRUE(exportProfile(files, model, "/home/u/game.ini"));
    const std::string exported = files.files["/home/u/game.ini"];
    EXPECT_EQ(exported.rfind("[Config7]\n", 0), 0u);
    EXPECT_EQ(exported.find("[", 1), std::string::npos); // the only section

    ConfigModel imported;
    importProfile(files, imported, "/home/u/game.ini");
    ConfigStore copy(files, "/home/u/copy.ini");
    ASSERT_TRUE(copy.storeProfile(imported, 7));
    EXPECT_EQ(files.files["/home/u/copy.ini"], exported);
}

TEST(ConfigStoreOnDisk, LoadsEveryBrokenFileAsZerosAndNeverCrashes)
{
    test::TempDir dir;
    PosixFileSystem files;
    // One MiB of 'x' for oversized lines, keys and headers.
    const std::string big(1 << 20, 'x');
    // The binary literal is split after \0 so that 5 is not read into an octal escape, and the
    // explicit length 20 keeps the embedded zero bytes that a C string would stop at.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"binary",
            std::string("\0\xFF\xFE\x01[Config1\0]\nK1=\0"
                        "5\n",
                20)},
        {"megabyte line", "[Config1]\nK1=" + big + "\n"},
        {"megabyte key", "[Config1]\n" + big + "=1\n"},
        {"megabyte header", "[" + big + "]\n"},
        {"only newlines", std::string(100000, '\n')},
    };
    for (const auto& [name, bytes] : cases) {
        const auto path = dir.file(std::string(name) + ".ini");
        test::writeFile(path, bytes);
        ConfigStore store(files, path);
        ConfigModel model;
        model.buttonFunctionCode[1] = 77;
        store.loadProfile(model, 1);
        EXPECT_EQ(model.buttonFunctionCode[2], 0) << name;
        // Button 1 held 77 before, so this shows the load overwrote it.
        EXPECT_EQ(model.buttonFunctionCode[1], 0) << name;
        // A save appends its key and keeps every byte that was there.
        ASSERT_TRUE(store.storeDpiLevel(model, 1)) << name;
        const auto after = test::readFile(path);
        EXPECT_EQ(after.compare(0, bytes.size(), bytes), 0) << name;
        EXPECT_GT(after.size(), bytes.size()) << name;
    }
    // A folder as the file path loads as zeros and refuses to store.
    ConfigStore folder(files, dir.path().string());
    ConfigModel model;
    folder.loadProfile(model, 1);
    EXPECT_FALSE(folder.storeProfile(model, 1));
}

} // namespace
} // namespace z3
