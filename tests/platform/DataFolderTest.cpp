// The data folder on the real file system: environment, folder creation and
// the fallback when the folder cannot be made. (Root may write anywhere, so
// "not writable" is simulated with a program folder that does not exist.)
#include "platform/app/DataFolder.h"

#include "platform/posix/PosixFileSystem.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace z3 {
namespace {

class DataFolderTest : public ::testing::Test {
protected:
    DataFolderTest()
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        m_saved = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    }
    ~DataFolderTest() override
    {
        if (m_saved)
            setenv("XDG_CONFIG_HOME", m_saved->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    test::TempDir temp;
    PosixFileSystem files;

private:
    std::optional<std::string> m_saved;
};

TEST_F(DataFolderTest, AWritableProgramFolderKeepsTheFiles)
{
    setenv("XDG_CONFIG_HOME", temp.file("cfg").c_str(), 1);
    const ResolvedPaths resolved = resolveAppPaths(temp.path().string(), files);
    EXPECT_EQ(resolved.paths.dataDirectory(), temp.path().string());
    EXPECT_TRUE(resolved.unwritableFolder.empty());
    EXPECT_FALSE(std::filesystem::exists(temp.file("cfg")));
}

TEST_F(DataFolderTest, OtherwiseTheUsersFolderIsMadePrivateAndUsed)
{
    setenv("XDG_CONFIG_HOME", temp.file("deep/cfg").c_str(), 1);
    const ResolvedPaths resolved = resolveAppPaths("/nonexistent/zerrat-z3", files);
    const std::string data = temp.file("deep/cfg/zerrat-z3");
    EXPECT_EQ(resolved.paths.dataDirectory(), data);
    EXPECT_EQ(resolved.paths.configIni(), data + "/config.ini");
    EXPECT_TRUE(resolved.unwritableFolder.empty());
    struct stat st { };
    ASSERT_EQ(stat(data.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsReportedAndTheDefaultsStayReadable)
{
    // Nobody can create folders inside /proc.
    setenv("XDG_CONFIG_HOME", "/proc/zerrat-z3-test", 1);
    const ResolvedPaths resolved = resolveAppPaths("/nonexistent/zerrat-z3", files);
    EXPECT_EQ(resolved.unwritableFolder, "/proc/zerrat-z3-test/zerrat-z3");
    EXPECT_EQ(resolved.paths.dataDirectory(), "/nonexistent/zerrat-z3");
}

} // namespace
} // namespace z3
