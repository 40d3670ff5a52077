/*
 * Exercises VirtualHidTransport against VirtualMouseServer instances that publish each mouse as a
 * folder under a private root, reached through a Unix seqpacket socket. Each test plugs a device
 * through the server's run, where an empty optional means success. It then enumerates, opens read
 * or write handles and exchanges feature and input reports through them. The cases cover the
 * collections listed for each option set, report delivery and truncation, stopping and unplugging
 * under a blocked read, name order and uniqueness, ignoring stale or widely accessible folders,
 * and dropping clients that break the socket protocol.
 */
#include "platform/hid/VirtualHidTransport.h"
#include "platform/hid/VirtualMouseFolder.h"
#include "support/TempDir.h"
#include "support/VirtualMouseServer.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace z3 {
namespace {

using namespace std::chrono_literals;
using Collections = VirtualMouseDevice::Collections;
using test::VirtualMouseServer;

class VirtualMouseTransport : public testing::Test {
protected:
    // Every mouse folder lives under this path inside the test's own temporary directory.
    std::string root() const { return m_temp.file("mice"); }

    // Only the name is set; every other option keeps its default, which the unplug test shows
    // lists two collections.
    VirtualMouseDevice::Options options(std::string name = "z3") const
    {
        VirtualMouseDevice::Options o;
        o.name = std::move(name);
        return o;
    }

    test::TempDir m_temp;
};

TEST_F(VirtualMouseTransport, ListsTheCollectionsTheOptionsDescribe)
{
    struct Case {
        Collections collections;
        uint16_t input;
        uint16_t feature;
        std::vector<std::array<uint16_t, 4>> expected; // page, usage, input, feature
    };
    // Both lists an input collection on page 0xFF00 and a feature collection on 0xFF01, each
    // carrying only its own length. Input or Feature keeps one of them, and Usage2 moves the input
    // collection to usage 2. Lengths pass through unchanged, 0 and 5000 included.
    const Case cases[] = {
        {Collections::Both, 8, 8, {{0xFF00, 1, 8, 0}, {0xFF01, 1, 0, 8}}},
        {Collections::Input, 8, 8, {{0xFF00, 1, 8, 0}}},
        {Collections::Feature, 8, 8, {{0xFF01, 1, 0, 8}}},
        {Collections::Usage2, 8, 8, {{0xFF00, 2, 8, 0}, {0xFF01, 1, 0, 8}}},
        {Collections::Both, 64, 1, {{0xFF00, 1, 64, 0}, {0xFF01, 1, 0, 1}}},
        {Collections::Both, 0, 5000, {{0xFF00, 1, 0, 0}, {0xFF01, 1, 0, 5000}}},
    };
    for (const auto& c : cases) {
        auto o = options();
        o.collections = c.collections;
        o.inputLength = c.input;
        o.featureLength = c.feature;
        o.vendorId = 0x1234;
        // A new server per case; it is destroyed at the end of the iteration, before the next case
        // plugs the name z3 again.
        VirtualMouseServer mouse(root(), o);
        ASSERT_EQ(mouse.run([](VirtualMouseDevice& d) { return d.plug(); }), std::nullopt);
        std::vector<std::array<uint16_t, 4>> listed;
        // Every entry shares the mouse's folder path and takes the vendor id from the options,
        // while the product id stays 0x0F99.
        for (const auto& e : VirtualHidTransport(root()).enumerate()) {
            EXPECT_EQ(e.path, root() + "/z3");
            EXPECT_EQ(e.vendorId, 0x1234);
            EXPECT_EQ(e.productId, 0x0F99);
            listed.push_back({e.usagePage, e.usage, e.inputReportLength, e.featureReportLength});
        }
        EXPECT_EQ(listed, c.expected)
            << static_cast<int>(c.collections) << " " << c.input << "/" << c.feature;
    }
}

TEST_F(VirtualMouseTransport, CarriesFeatureAndInputReports)
{
    VirtualMouseServer mouse(root(), options());
    ASSERT_EQ(mouse.run([](VirtualMouseDevice& d) { return d.plug(); }), std::nullopt);
    VirtualHidTransport transport(root());
    const std::string path = root() + "/z3";
    auto reader = transport.open(path, HidAccess::Read);
    auto writer = transport.open(path, HidAccess::Write);
    ASSERT_TRUE(reader && writer);

    const std::vector<uint8_t> report{7, 0x10, 1, 1, 0, 0, 0, 0};
    EXPECT_TRUE(writer->sendFeatureReport(report));
    // The send returns once the mouse has taken the report.
    EXPECT_EQ(mouse.features(), std::vector<std::vector<uint8_t>>{report});
    EXPECT_FALSE(reader->sendFeatureReport(report)) << "a read handle sends nothing";

    std::array<uint8_t, 8> buffer{};
    // Nothing has been sent yet, so the read gives up after 10 ms with Timeout rather than a
    // report.
    EXPECT_EQ(reader->readInputReport(buffer, 10ms).status, HidReadStatus::Timeout);
    const std::vector<uint8_t> press{6, 0xF2, 0, 0, 0, 0, 0, 0};
    mouse.run([&](VirtualMouseDevice& d) { d.sendInput(press); });
    const HidReadResult result = reader->readInputReport(buffer, 2s);
    EXPECT_EQ(result.status, HidReadStatus::Report);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + result.length), press);

    // A report longer than the buffer is cut; an empty one arrives empty.
    const std::vector<uint8_t> longReport(100, 0xAB);
    mouse.run([&](VirtualMouseDevice& d) {
        d.sendInput(longReport);
        d.sendInput(std::vector<uint8_t>{});
    });
    // The 100-byte report is cut to the buffer's 8 bytes, and the reads keep the order in which
    // the mouse sent.
    EXPECT_EQ(reader->readInputReport(buffer, 2s).length, 8u);
    const HidReadResult empty = reader->readInputReport(buffer, 2s);
    EXPECT_EQ(empty.status, HidReadStatus::Report);
    EXPECT_EQ(empty.length, 0u);
}

TEST_F(VirtualMouseTransport, StopWakesABlockedReaderAtOnce)
{
    VirtualMouseServer mouse(root(), options());
    ASSERT_EQ(mouse.run([](VirtualMouseDevice& d) { return d.plug(); }), std::nullopt);
    auto reader = VirtualHidTransport(root()).open(root() + "/z3", HidAccess::Read);
    ASSERT_TRUE(reader);
    // Left alone this read would wait an hour; stopReading from the test thread must wake it with
    // Stopped well inside the one-second wait below.
    auto blocked = std::async(std::launch::async, [&] {
        std::array<uint8_t, 8> buffer{};
        return reader->readInputReport(buffer, 1h).status;
    });
    // Gives the reader time to block first, so the stop reaches a read already in progress.
    std::this_thread::sleep_for(20ms);
    reader->stopReading();
    ASSERT_EQ(blocked.wait_for(1s), std::future_status::ready);
    EXPECT_EQ(blocked.get(), HidReadStatus::Stopped);
}

TEST_F(VirtualMouseTransport, UnplugFailsOpenHandlesAndPlugReturnsTheSamePath)
{
    VirtualMouseServer mouse(root(), options());
    ASSERT_EQ(mouse.run([](VirtualMouseDevice& d) { return d.plug(); }), std::nullopt);
    VirtualHidTransport transport(root());
    auto reader = transport.open(root() + "/z3", HidAccess::Read);
    auto writer = transport.open(root() + "/z3", HidAccess::Write);
    ASSERT_TRUE(reader && writer);
    auto blocked = std::async(std::launch::async, [&] {
        std::array<uint8_t, 8> buffer{};
        return reader->readInputReport(buffer, 10s).status;
    });
    std::this_thread::sleep_for(20ms);
    // Unplugging while a read waits ends it with Failed rather than Timeout, and makes the open
    // writer's next send fail with a nonzero error number.
    mouse.run([](VirtualMouseDevice& d) { d.unplug(); });
    EXPECT_EQ(blocked.get(), HidReadStatus::Failed);
    const HidStatus sent = writer->sendFeatureReport(std::vector<uint8_t>(8, 7));
    EXPECT_FALSE(sent);
    EXPECT_NE(sent.error, 0) << "a failed send says why";
    // After unplug, the folder is gone: enumerate finds nothing and open reports ENOENT.
    EXPECT_TRUE(transport.enumerate().empty());
    EXPECT_EQ(transport.open(root() + "/z3", HidAccess::Read), nullptr);
    EXPECT_EQ(transport.lastOpenError(), ENOENT);
    EXPECT_EQ(std::filesystem::directory_iterator(root()), std::filesystem::directory_iterator())
        << "unplug leaves nothing behind";

    // Plugging again under the same name brings back both default collections at the same path,
    // and a newly opened writer works.
    ASSERT_EQ(mouse.run([](VirtualMouseDevice& d) { return d.plug(); }), std::nullopt);
    const auto entries = transport.enumerate();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, root() + "/z3");
    EXPECT_TRUE(
        transport.open(root() + "/z3", HidAccess::Write)->sendFeatureReport(std::vector<uint8_t>(8, 7)));
}

TEST_F(VirtualMouseTransport, SeveralMiceListByNameAndANameIsHeldOnce)
{
    // b is plugged before a, yet enumerate lists a's two collections first, so entries follow the
    // name and not the plug order.
    VirtualMouseServer b(root(), options("b"));
    VirtualMouseServer a(root(), options("a"));
    ASSERT_EQ(b.run([](VirtualMouseDevice& d) { return d.plug(); }), std::nullopt);
    ASSERT_EQ(a.run([](VirtualMouseDevice& d) { return d.plug(); }), std::nullopt);
    const auto entries = VirtualHidTransport(root()).enumerate();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].path, root() + "/a");
    EXPECT_EQ(entries[3].path, root() + "/b");

    // A second mouse asking for a name already held fails to plug and adds no entries.
    VirtualMouseServer twin(root(), options("a"));
    EXPECT_NE(twin.run([](VirtualMouseDevice& d) { return d.plug(); }), std::nullopt);
    EXPECT_EQ(VirtualHidTransport(root()).enumerate().size(), 4u) << "the first mouse keeps its name";
}

TEST_F(VirtualMouseTransport, IgnoresLeftoversAndFoldersOthersCouldReach)
{
    // What a killed mouse leaves: a complete folder whose lock nobody holds.
    const std::string leftover = root() + "/dead";
    // The root is created first so the hand-made folder sits where the transport looks.
    ASSERT_EQ(virtualmouse::ensurePrivateRoot(root()), std::nullopt);
    std::filesystem::create_directory(leftover);
    std::ofstream(leftover + "/lock");
    std::ofstream(leftover + "/ids") << "18F8 0F99\n";
    {
        // The donor is constructed but never plugged; it only supplies descriptor bytes for the
        // leftover folder.
        VirtualMouseDevice donor(root(), options("donor"), nullptr, nullptr);
        std::ofstream(leftover + "/descriptor", std::ios::binary)
            .write(reinterpret_cast<const char*>(donor.descriptor().data()),
                static_cast<std::streamsize>(donor.descriptor().size()));
    }
    VirtualHidTransport transport(root());
    // The folder has every file, but no live mouse holds its lock, so it is neither listed nor
    // opened, not even by a path that leaves through .. and comes back in.
    EXPECT_TRUE(transport.enumerate().empty());
    EXPECT_EQ(transport.open(leftover, HidAccess::Read), nullptr);
    EXPECT_EQ(transport.open(root() + "/../mice/dead", HidAccess::Read), nullptr);

    // A new mouse of that name replaces the leftover.
    VirtualMouseServer mouse(root(), options("dead"));
    ASSERT_EQ(mouse.run([](VirtualMouseDevice& d) { return d.plug(); }), std::nullopt);
    EXPECT_EQ(transport.enumerate().size(), 2u);

    // A root that other users could enter is not trusted.
    chmod(root().c_str(), 0755);
    EXPECT_TRUE(transport.enumerate().empty());
    EXPECT_EQ(transport.open(root() + "/dead", HidAccess::Read), nullptr);
    chmod(root().c_str(), 0700);
}

// A raw connection to the mouse's socket, for clients that break the rules.
int rawConnect(const std::string& socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies the path with its terminating zero; SOCK_SEQPACKET keeps message boundaries, so each
    // send below reaches the mouse as one packet.
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET, 0);
    // A failed connect only records a test failure; the descriptor is returned either way.
    EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return fd;
}

TEST_F(VirtualMouseTransport, MisbehavingClientsAreDroppedAndOthersStillServed)
{
    VirtualMouseServer mouse(root(), options());
    ASSERT_EQ(mouse.run([](VirtualMouseDevice& d) { return d.plug(); }), std::nullopt);
    const std::string socketPath = root() + "/z3/socket";

    // Writers greet with 'W' and readers with 'R', as below, and a feature report starts with 'F'.
    // Each of these openings breaks that order or is far too large.
    const std::vector<std::vector<uint8_t>> openings = {
        {'X', 1, 2, 3},                   // no greeting
        {'F', 7, 0x10, 1, 1},             // a report before the greeting
        std::vector<uint8_t>(70000, 'W'), // an oversized packet
    };
    for (const auto& packet : openings) {
        const int fd = rawConnect(socketPath);
        send(fd, packet.data(), packet.size(), MSG_NOSIGNAL);
        pollfd p{fd, POLLIN, 0};
        // The mouse must close its end within two seconds; recv returning 0 is that orderly
        // hang-up.
        ASSERT_EQ(poll(&p, 1, 2000), 1) << "the mouse should hang up";
        char byte;
        EXPECT_EQ(recv(fd, &byte, 1, 0), 0);
        close(fd);
    }
    // A writer that vanishes before reading the answer, and a reader that
    // never reads while reports pile up.
    const int writer = rawConnect(socketPath);
    const uint8_t hello = 'W';
    const std::vector<uint8_t> feature{'F', 7, 0x20, 0, 0};
    send(writer, &hello, 1, MSG_NOSIGNAL);
    send(writer, feature.data(), feature.size(), MSG_NOSIGNAL);
    close(writer);
    const int idleReader = rawConnect(socketPath);
    const uint8_t helloRead = 'R';
    send(idleReader, &helloRead, 1, MSG_NOSIGNAL);
    // 5000 reports of 64 bytes go to a reader that never reads; the checks below require the mouse
    // to go on serving others regardless.
    mouse.run([](VirtualMouseDevice& d) {
        for (int i = 0; i < 5000; ++i)
            d.sendInput(std::vector<uint8_t>(64, 6));
    });

    auto handle = VirtualHidTransport(root()).open(root() + "/z3", HidAccess::Write);
    ASSERT_TRUE(handle);
    // A new writer is still served, and the mouse has taken two features: the one from the
    // vanished writer and this one.
    EXPECT_TRUE(handle->sendFeatureReport(std::vector<uint8_t>(8, 7)));
    EXPECT_EQ(mouse.features().size(), 2u);
    close(idleReader);
}

} // namespace
} // namespace z3
