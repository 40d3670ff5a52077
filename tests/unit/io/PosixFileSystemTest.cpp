// The atomic writer on a real file system: links, owners, failed writes and
// the temporary files that killed saves leave behind.
#include "platform/posix/PosixFileSystem.h"

#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace z3 {
namespace {

namespace fs = std::filesystem;

class PosixSave : public ::testing::Test {
protected:
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    test::TempDir dir;
    PosixFileSystem files;
};

TEST_F(PosixSave, ThroughASymbolicLinkReplacesTheTargetAndKeepsTheLink)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links; // link -> target, made in order
        const char* saved;                                      // the path saved
        const char* target;                                     // the file that must change
    };
    const Case cases[] = {
        {"relative", {{"config.ini", "real.ini"}}, "config.ini", "real.ini"},
        {"absolute", {{"config.ini", "@/sub/real.ini"}}, "config.ini", "sub/real.ini"},
        {"chain", {{"config.ini", "hop.ini"}, {"hop.ini", "sub/real.ini"}}, "config.ini", "sub/real.ini"},
        {"dangling: the target is created", {{"config.ini", "new.ini"}}, "config.ini", "new.ini"},
    };
    for (const Case& c : cases) {
        test::TempDir folder;
        fs::create_directory(folder.path() / "sub");
        const std::string target = folder.file(c.target);
        if (std::string(c.name).find("dangling") == std::string::npos)
            test::writeFile(target, "old");
        for (const auto& [link, to] : c.links) {
            const std::string resolved = to.front() == '@' ? folder.path().string() + to.substr(1) : to;
            fs::create_symlink(resolved, folder.path() / link);
        }
        ASSERT_TRUE(files.writeFileAtomically(folder.file(c.saved), "new")) << c.name;
        EXPECT_TRUE(fs::is_symlink(folder.path() / c.saved)) << c.name;
        EXPECT_EQ(test::readFile(target), "new") << c.name;
    }
}

TEST_F(PosixSave, RootKeepsTheOwnerOfAnotherUsersFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    const auto path = dir.file("config.ini");
    test::writeFile(path, "old");
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(files.writeFileAtomically(path, "new"));
    struct stat info { };
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(PosixSave, ANewFileFollowsTheUmaskAndAnOldOneKeepsItsMode)
{
    struct Case {
        mode_t umask;
        std::optional<mode_t> existing; // the mode of a file already there
        mode_t expected;
    };
    const Case cases[] = {
        {022, std::nullopt, 0644},
        {077, std::nullopt, 0600},
        {002, std::nullopt, 0664},
        {027, std::nullopt, 0640},
        {077, 0664, 0664},
        {022, 0600, 0600},
    };
    int n = 0;
    for (const Case& c : cases) {
        const auto path = dir.file("file" + std::to_string(n++) + ".ini");
        if (c.existing) {
            test::writeFile(path, "old");
            ASSERT_EQ(chmod(path.c_str(), *c.existing), 0);
        }
        const mode_t old = umask(c.umask);
        const bool saved = files.writeFileAtomically(path, "new");
        umask(old);
        ASSERT_TRUE(saved);
        struct stat info { };
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.expected) << path << " umask " << std::oct << c.umask;
    }
}

TEST_F(PosixSave, ReadingTellsWhyAFileCannotBeRead)
{
    using Status = FileSystem::ReadStatus;
    test::writeFile(dir.file("small.ini"), "[A]\n");
    test::writeFile(dir.file("large.ini"), std::string(100, 'x'));
    fs::create_directory(dir.file("folder.ini"));
    ASSERT_EQ(mkfifo(dir.file("fifo.ini").c_str(), 0600), 0);
    test::writeFile(dir.file("locked.ini"), "[A]\n");
    ASSERT_EQ(chmod(dir.file("locked.ini").c_str(), 0), 0);
    const struct {
        const char* name;
        Status expected;
    } cases[] = {
        {"small.ini", Status::Ok},
        {"missing.ini", Status::Missing},
        {"large.ini", Status::TooLarge},
        {"folder.ini", Status::NotAFile},
        {"fifo.ini", Status::NotAFile},
        {"locked.ini", geteuid() == 0 ? Status::Ok : Status::Unreadable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(files.readFile(dir.file(c.name), 50).status, c.expected) << c.name;
}

TEST_F(PosixSave, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    const auto path = dir.file("config.ini");
    test::writeFile(path, "[A]\nK=1\n");
    {
        test::FileSizeLimit limit(4);
        EXPECT_FALSE(files.writeFileAtomically(path, "[A]\nK=2 and much more than four bytes\n"));
    }
    EXPECT_EQ(test::readFile(path), "[A]\nK=1\n");
    EXPECT_EQ(names(), std::vector<std::string>{"config.ini"});
}

TEST_F(PosixSave, RemovesTheUnlockedTemporariesOfKilledSavesOnly)
{
    const auto path = dir.file("config.ini");
    for (const char* name :
        {"config.ini.tmp-AAAAAA", "config.ini.tmp-BBBBBB", "config.ini.tmp-short", "other.ini.tmp-CCCCCC"})
        test::writeFile(dir.file(name), "x");
    // A save in progress in another process holds its temporary file locked.
    const int busy = open(dir.file("config.ini.tmp-BBBBBB").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(flock(busy, LOCK_EX), 0);

    ASSERT_TRUE(files.writeFileAtomically(path, "new"));
    EXPECT_EQ(names(),
        (std::vector<std::string>{
            "config.ini", "config.ini.tmp-BBBBBB", "config.ini.tmp-short", "other.ini.tmp-CCCCCC"}));
    close(busy);
    removeStaleTemporaries(path);
    EXPECT_EQ(
        names(), (std::vector<std::string>{"config.ini", "config.ini.tmp-short", "other.ini.tmp-CCCCCC"}));
}

} // namespace
} // namespace z3
