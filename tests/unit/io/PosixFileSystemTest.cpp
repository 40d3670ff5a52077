// The atomic writer on a real file system: links, owners, failed writes and
// the temporary files that killed saves leave behind.
#include "platform/posix/PosixFileSystem.h"

#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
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
