/*
 * Tests check OnceNotice, which reports a named notice as due until a mark is saved under its own
 * section of the settings file, with an in-memory file system standing in for disk. take() returns
 * true while the notice is due and tries to save NoticeShown=1. A later ProgramSettings over the
 * same files sees the mark. Failed or refused saves leave the notice due.
 */
#include "core/settings/OnceNotice.h"

#include "support/MemoryFileSystem.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

constexpr const char* kPath = "/data/settings.ini";

class OnceNoticeTest : public ::testing::Test {
protected:
    test::MemoryFileSystem files;
    ProgramSettings settings{files, kPath};
};

TEST_F(OnceNoticeTest, DueOnceThenRememberedAcrossStartsAndApartFromOtherNotices)
{
    EXPECT_TRUE(OnceNotice(settings, "HostInput").take());
    // After the first take, the file holds exactly the section and mark.
    EXPECT_EQ(files.files[kPath], "[HostInput]\nNoticeShown=1\n");
    // A later start reads the same file.
    ProgramSettings nextStart{files, kPath};
    EXPECT_FALSE(OnceNotice(nextStart, "HostInput").take());
    EXPECT_TRUE(OnceNotice(nextStart, "Recording").take());
}

TEST_F(OnceNoticeTest, StaysDueWhileTheMarkCannotBeSaved)
{
    // With writes failing the mark is never saved, so every take stays true.
    files.failWrites = true;
    OnceNotice notice(settings, "HostInput");
    EXPECT_TRUE(notice.take());
    EXPECT_TRUE(notice.take());
    // An unreadable settings file is never overwritten, so the notice shows.
    files.failWrites = false;
    files.writes = 0;
    // With the file unreadable, take still shows the notice and makes no write.
    files.brokenReads[kPath] = FileSystem::ReadStatus::Unreadable;
    EXPECT_TRUE(notice.take());
    EXPECT_EQ(files.writes, 0);
}

TEST_F(OnceNoticeTest, AHandEditedZeroMakesItDueAgain)
{
    // A value of 0 counts as not shown. The first take saves 1, so the second returns false.
    files.files[kPath] = "[HostInput]\nNoticeShown=0\n";
    EXPECT_TRUE(OnceNotice(settings, "HostInput").take());
    EXPECT_FALSE(OnceNotice(settings, "HostInput").take());
}

} // namespace
} // namespace z3
