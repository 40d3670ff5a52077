/*
 * Tests check ProgramSettings, which reads and writes INI-style sections and keys through the
 * FileSystem interface, here backed by a MemoryFileSystem that counts writes and can fail writes
 * or reads. Missing files and keys read as empty strings or fallbacks. A write rewrites the file
 * while keeping unrelated text, saves nothing when nothing would change, and refuses to replace a
 * file it could not read or that exceeds kMaxFileBytes.
 */
#include "core/settings/ProgramSettings.h"

#include "support/MemoryFileSystem.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace z3 {
namespace {

constexpr const char* kPath = "/data/settings.ini";

class ProgramSettingsTest : public ::testing::Test {
protected:
    test::MemoryFileSystem files;
    ProgramSettings settings{files, kPath};
};

TEST_F(ProgramSettingsTest, AMissingFileReadsAsDefaultsAndTheFirstWriteCreatesIt)
{
    // A missing file reads as an empty value, and readFlag returns its fallback.
    EXPECT_EQ(settings.read("Notices", "Enabled"), "");
    EXPECT_TRUE(settings.readFlag("Notices", "Enabled", true));
    ASSERT_TRUE(settings.writeFlag("Notices", "Enabled", false));
    // The first write creates the file with the section header and key.
    EXPECT_EQ(files.files[kPath], "[Notices]\nEnabled=0\n");
    EXPECT_FALSE(settings.readFlag("Notices", "Enabled", true));
}

TEST_F(ProgramSettingsTest, FlagsReadTheUsualSpellingsAndFallBackOnAnythingElse)
{
    const struct {
        const char* value;
        bool fallback;
        bool expected;
    } cases[] = {
        {"1", false, true},
        {"TRUE", false, true},
        {"on", false, true},
        {"0", true, false},
        {"false", true, false},
        {"Off", true, false},
        {"", true, true},
        {"2", false, false},
        {"yes please", true, true},
    };
    for (const auto& c : cases) {
        // The same settings object sees each new file text, so it reads the file again on each
        // call.
        files.files[kPath] = std::string("[S]\nK=") + c.value + "\n";
        EXPECT_EQ(settings.readFlag("S", "K", c.fallback), c.expected) << c.value;
    }
}

TEST_F(ProgramSettingsTest, AWriteKeepsOtherSectionsAndComments)
{
    files.files[kPath] = "; mine\n[Rules]\nfirefox=1\n\n[Notices]\nEnabled=1\n";
    ASSERT_TRUE(settings.writeFlag("Notices", "Enabled", false));
    // Comments and blank lines are kept byte for byte, and only the value changes.
    EXPECT_EQ(files.files[kPath], "; mine\n[Rules]\nfirefox=1\n\n[Notices]\nEnabled=0\n");
}

TEST_F(ProgramSettingsTest, AnEditThatChangesNothingSavesNothing)
{
    // An unchanged value means no write, so the CRLF line endings stay as they were.
    const std::string crlf = "; mine\r\n[Notices]\r\nEnabled=1\r\n";
    const struct {
        const char* name;
        std::optional<std::string> file; // nullopt: no file yet
        std::function<bool(ProgramSettings&)> edit;
        int writes;
    } cases[] = {
        {"same flag", "[Notices]\nEnabled=1\n",
            [](ProgramSettings& s) { return s.writeFlag("Notices", "Enabled", true); }, 0},
        {"same value in a CRLF file", crlf,
            [](ProgramSettings& s) { return s.write("Notices", "Enabled", "1"); }, 0},
        {"empty edit", "[Rules]\nfirefox=1\n",
            [](ProgramSettings& s) { return s.update([](ProfileFile&) {}); }, 0},
        {"empty edit, no file", std::nullopt,
            [](ProgramSettings& s) { return s.update([](ProfileFile&) {}); }, 0},
        {"new value", "[Notices]\nEnabled=1\n",
            [](ProgramSettings& s) { return s.writeFlag("Notices", "Enabled", false); }, 1},
        {"new key, no file", std::nullopt,
            [](ProgramSettings& s) { return s.writeFlag("Notices", "Enabled", true); }, 1},
    };
    for (const auto& c : cases) {
        // Clearing the files and the write counter keeps each case separate from the last.
        files.files.clear();
        files.writes = 0;
        if (c.file)
            files.files[kPath] = *c.file;
        // An edit that saves nothing still reports success.
        EXPECT_TRUE(c.edit(settings)) << c.name;
        EXPECT_EQ(files.writes, c.writes) << c.name;
        if (c.writes == 0) {
            const auto kept = files.files.find(kPath);
            // With no write, the file must still match its original text, or still be absent.
            EXPECT_EQ(kept == files.files.end() ? std::nullopt : std::optional(kept->second), c.file)
                << c.name;
        }
    }
}

TEST_F(ProgramSettingsTest, AFileThatCannotBeReadIsNeverOverwritten)
{
    // Both read failures make write return false without touching the file.
    for (auto status : {FileSystem::ReadStatus::Unreadable, FileSystem::ReadStatus::NotAFile}) {
        files.brokenReads[kPath] = status;
        EXPECT_FALSE(settings.write("Notices", "Enabled", "0"));
        EXPECT_EQ(files.writes, 0);
    }
    files.brokenReads.clear();
    // A file one byte over kMaxFileBytes reads as empty and is never overwritten.
    files.files[kPath] = std::string(ProgramSettings::kMaxFileBytes + 1, 'x');
    EXPECT_EQ(settings.read("Notices", "Enabled"), "");
    EXPECT_FALSE(settings.write("Notices", "Enabled", "0"));
    EXPECT_EQ(files.writes, 0);
}

TEST_F(ProgramSettingsTest, AFailedSaveReportsFalseAndLeavesTheOldFile)
{
    files.files[kPath] = "[Notices]\nEnabled=1\n";
    files.failWrites = true;
    // A failed save returns false and leaves the old text in place.
    EXPECT_FALSE(settings.writeFlag("Notices", "Enabled", false));
    EXPECT_EQ(files.files[kPath], "[Notices]\nEnabled=1\n");
}

} // namespace
} // namespace z3
