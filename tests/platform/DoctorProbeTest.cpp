/*
 * Runs the doctor probes against inputs the tests control: probeMouse over a FakeHidTransport
 * whose opens can be made to fail with a chosen errno, probeUinput and findInstalledFile over
 * files in a temporary folder, lockHeldByAnyone first against a written locks table and then
 * against the kernel's own, probeSessionBus with addresses that reach no bus, and probeX11Tray
 * with no usable display. Each probe takes its paths, addresses or display name as arguments, so
 * most cases need no host set-up beyond a TempDir.
 */
#include "core/device/MouseIds.h"
#include "platform/doctor/BusProbe.h"
#include "platform/doctor/HostProbes.h"
#include "platform/doctor/MouseProbe.h"
#include "platform/doctor/X11TrayProbe.h"
#include "support/FakeHidTransport.h"
#include "support/TempDir.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace z3 {
namespace {

using test::FakeHidTransport;
using test::TempDir;
using test::writeFile;

// Builds one collection of the mouse, with its vendor and product ids: a read collection gets the
// read usage page and usage and an 8-byte input report, a write collection the write ones and an
// 8-byte feature report; the other length is left as default-constructed.
HidCollectionEntry collection(const std::string& path, bool read)
{
    HidCollectionEntry entry;
    entry.path = path;
    entry.vendorId = mouse::kVendorId;
    entry.productId = mouse::kProductId;
    entry.usagePage = read ? mouse::kReadUsagePage : mouse::kWriteUsagePage;
    entry.usage = read ? mouse::kReadUsage : mouse::kWriteUsage;
    (read ? entry.inputReportLength : entry.featureReportLength) = 8;
    return entry;
}

// writeNode is where the write collection sits; failingOpens lists the paths the fake refuses with
// openError; denied holds the expected "path: reason" lines; problems says whether any other
// problem is expected.
struct MouseCase {
    const char* name;
    bool plugged;
    const char* writeNode; // the read collection is on /dev/hidraw3
    std::set<std::string> failingOpens;
    int openError;
    std::vector<std::string> denied;
    bool problems;
};

class MouseProbeTest : public testing::TestWithParam<MouseCase> { };

// Refused opens are told apart from every other failure: they alone are
// fixed by the udev rule.
TEST_P(MouseProbeTest, SortsRefusalsFromOtherProblems)
{
    const MouseCase& c = GetParam();
    FakeHidTransport transport;
    // Unplugged leaves the transport without entries, so the probe finds nothing and reports an
    // empty path.
    if (c.plugged)
        transport.entries = {collection("/dev/hidraw3", true), collection(c.writeNode, false)};
    transport.failingOpens = c.failingOpens;
    transport.openError = c.openError;

    // The second argument is only echoed back in searchedPlaces, as the check below shows.
    const DoctorFacts::Mouse mouse = probeMouse(transport, "the hidraw devices", kWindowDeviceTexts);

    EXPECT_EQ(mouse.found, c.plugged);
    EXPECT_EQ(mouse.searchedPlaces, "the hidraw devices");
    // The reported path is the write node, never the read node on /dev/hidraw3, which is why
    // one_node_refused expects /dev/hidraw4.
    EXPECT_EQ(mouse.path, c.plugged ? c.writeNode : "");
    EXPECT_EQ(mouse.denied, c.denied);
    EXPECT_EQ(!mouse.problems.empty(), c.problems);
}

// The case name becomes the test's name suffix, so each name must stay unique and made of letters,
// digits and underscores. In io_error the open fails with EIO, which is not a refusal: denied
// stays empty and the failure lands in problems instead.
INSTANTIATE_TEST_SUITE_P(Cases, MouseProbeTest,
    testing::Values(MouseCase{"absent", false, "", {}, 0, {}, false},
        MouseCase{"usable", true, "/dev/hidraw3", {}, 0, {}, false},
        MouseCase{"no_permission", true, "/dev/hidraw3", {"/dev/hidraw3"}, EACCES,
            {"/dev/hidraw3: Permission denied"}, false},
        MouseCase{"not_permitted", true, "/dev/hidraw3", {"/dev/hidraw3"}, EPERM,
            {"/dev/hidraw3: Operation not permitted"}, false},
        MouseCase{"io_error", true, "/dev/hidraw3", {"/dev/hidraw3"}, EIO, {}, true},
        // Two nodes, one refused: the refusal is what to fix.
        MouseCase{"one_node_refused", true, "/dev/hidraw4", {"/dev/hidraw4"}, EACCES,
            {"/dev/hidraw4: Permission denied"}, false}),
    [](const testing::TestParamInfo<MouseCase>& info) { return std::string(info.param.name); });

TEST(DoctorHostProbeTest, UinputNodeStates)
{
    TempDir folder;
    std::string error;
    // The error text is the system's message for the failing errno; a successful probe below
    // resets it to empty.
    EXPECT_EQ(probeUinput(folder.file("uinput"), error), DoctorFacts::Uinput::Missing);
    EXPECT_EQ(error, "No such file or directory");
    writeFile(folder.file("uinput"), "");
    EXPECT_EQ(probeUinput(folder.file("uinput"), error), DoctorFacts::Uinput::Writable);
    EXPECT_EQ(error, "");
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    // Read-only mode only refuses a writer who is not root, hence the skip just above it.
    chmod(folder.file("uinput").c_str(), 0444);
    EXPECT_EQ(probeUinput(folder.file("uinput"), error), DoctorFacts::Uinput::NotWritable);
    EXPECT_EQ(error, "Permission denied");
}

TEST(DoctorHostProbeTest, FindsTheFirstInstalledCopy)
{
    TempDir root;
    const std::string etc = root.file("etc"), lib = root.file("lib"), run = root.file("run");
    for (const std::string& folder : {etc, lib, run})
        std::filesystem::create_directory(folder);
    // The search order is etc, run, lib, not the order the folders were made in: the first folder
    // in this list holding a regular file of that name wins, so lib is found until etc gets a
    // copy.
    const std::string_view folders[] = {etc, run, lib};
    EXPECT_EQ(findInstalledFile(folders, "70-zerrat-z3.rules"), "");
    writeFile(lib + "/70-zerrat-z3.rules", "rule\n");
    EXPECT_EQ(findInstalledFile(folders, "70-zerrat-z3.rules"), lib + "/70-zerrat-z3.rules");
    // A folder of that name is not the file.
    std::filesystem::create_directory(run + "/70-zerrat-z3.rules");
    EXPECT_EQ(findInstalledFile(folders, "70-zerrat-z3.rules"), lib + "/70-zerrat-z3.rules");
    writeFile(etc + "/70-zerrat-z3.rules", "rule\n");
    EXPECT_EQ(findInstalledFile(folders, "70-zerrat-z3.rules"), etc + "/70-zerrat-z3.rules");
}

// Formats a file's id the way the locks table lists it: device major and minor in two-digit hex,
// then the inode in decimal, separated by colons. inodeOffset shifts the inode number before it is
// printed.
std::string lockId(const std::string& path, long inodeOffset = 0)
{
    struct stat info { };
    EXPECT_EQ(stat(path.c_str(), &info), 0);
    char id[64];
    std::snprintf(id, sizeof id, "%02x:%02x:%lu", major(info.st_dev), minor(info.st_dev),
        static_cast<unsigned long>(info.st_ino + inodeOffset));
    return id;
}

// The table as the kernel writes it; only a holder of a flock on the very
// file counts.
TEST(DoctorHostProbeTest, ReadsLockHoldersFromTheLocksTable)
{
    TempDir folder;
    const std::string lock = folder.file("app.lock");
    const std::string table = folder.file("locks");
    writeFile(lock, "");
    const std::string id = lockId(lock);
    // Appending a digit gives an id that starts with the real one, so a probe that matched only a
    // prefix would wrongly report the other_inode case as held.
    const std::string longerInode = lockId(lock) + "7";
    struct Case {
        const char* name;
        std::string lines;
        bool held;
    } cases[] = {
        {"holder",
            "1: POSIX  ADVISORY  WRITE 99 00:01:2 0 EOF\n2: FLOCK  ADVISORY  WRITE 1234 " + id + " 0 EOF\n",
            true},
        {"waiter_only", "2: -> FLOCK  ADVISORY  WRITE 1234 " + id + " 0 EOF\n", false},
        {"posix_lock", "1: POSIX  ADVISORY  WRITE 1234 " + id + " 0 EOF\n", false},
        {"other_inode", "1: FLOCK  ADVISORY  WRITE 1234 " + longerInode + " 0 EOF\n", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        writeFile(table, c.lines);
        EXPECT_EQ(lockHeldByAnyone(lock, table), c.held) << c.name;
    }
    // A lock file that does not exist, or a table that cannot be read, both count as not held
    // rather than as an error.
    EXPECT_FALSE(lockHeldByAnyone(folder.file("missing.lock"), table));
    EXPECT_FALSE(lockHeldByAnyone(lock, folder.file("no-table")));
}

// Against the kernel's own table: a lock held elsewhere is seen, and
// looking takes no lock (the holder could not have it otherwise).
TEST(DoctorHostProbeTest, SeesARealFlockWithoutTakingIt)
{
    TempDir folder;
    const std::string lock = folder.file("app.lock");
    writeFile(lock, "");
    // With no table argument the probe reads the kernel's table, and the fresh file is not locked
    // yet.
    EXPECT_FALSE(lockHeldByAnyone(lock));
    const int holder = open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // LOCK_NB makes a failure show up as a failed assertion instead of a hang.
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(lockHeldByAnyone(lock));
    close(holder);
    EXPECT_FALSE(lockHeldByAnyone(lock));
    // Taking the same exclusive lock again without blocking only succeeds if the probe above left
    // no lock of its own behind.
    const int next = open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(flock(next, LOCK_EX | LOCK_NB), 0);
    close(next);
}

// No bus: a reason, never a hang or an autolaunched bus.
TEST(DoctorBusProbeTest, WithoutABusSaysWhy)
{
    TempDir runtime;
    // With an empty address the probe gives a reason at once; the runtime folder passed here holds
    // no bus socket.
    const DoctorFacts::Bus unset = probeSessionBus("", runtime.path().string());
    EXPECT_FALSE(unset.connected);
    EXPECT_EQ(unset.error, "DBUS_SESSION_BUS_ADDRESS is not set");
    // The socket path names a file that was never created, so the connect fails.
    const std::string address = "unix:path=" + runtime.file("gone");
    const DoctorFacts::Bus dead = probeSessionBus(address, "");
    EXPECT_FALSE(dead.connected);
    // rfind at position 0 is a starts-with check: the error may carry the system's reason after
    // the address.
    EXPECT_EQ(dead.error.rfind("cannot connect to " + address, 0), 0u) << dead.error;
    // Without a connection none of the services behind the bus are reported as present.
    EXPECT_FALSE(dead.trayWatcher || dead.notifications || dead.program);
    // Connecting through autolaunch would start a bus: not tried.
    const DoctorFacts::Bus autolaunch = probeSessionBus("autolaunch:", "");
    EXPECT_FALSE(autolaunch.connected);
    EXPECT_EQ(autolaunch.error, "DBUS_SESSION_BUS_ADDRESS names no running bus: autolaunch:");
}

TEST(DoctorX11TrayProbeTest, NoDisplayIsNotChecked)
{
    // An empty display and a display that is not running both leave the tray unchecked rather than
    // failed.
    EXPECT_FALSE(probeX11Tray("").checked);
    EXPECT_FALSE(probeX11Tray(":9999").checked);
}

} // namespace
} // namespace z3
