/*
 * Runs MouseConnection end to end against a VirtualHidTransport rooted in a temporary folder,
 * where a VirtualMouseServer plugs a virtual mouse in and out. ProgramHost is the ProgramUi the
 * connection reports to: it owns the ConfigModel whose devicePresent flag the test watches and
 * counts closeWindow calls. discover() opens the mouse into the DeviceLink; after that, unplug and
 * re-plug reach the connection as hot-plug events on the Qt event loop, which pumpUntil drives.
 */
#include "platform/hid/MouseConnection.h"
#include "platform/hid/VirtualHidTransport.h"
#include "support/TempDir.h"
#include "support/VirtualMouseServer.h"

#include <QCoreApplication>
#include <array>
#include <chrono>
#include <gtest/gtest.h>

namespace z3 {
namespace {

// The program's side of hot-plug: the presence flag and the close path.
struct ProgramHost final : ProgramUi {
    // Repaints and messages are not part of what this test checks, so they do nothing.
    void requestRepaint() override { }
    void postMessage(std::string_view) override { }
    void showMessage(std::string_view) override { }
    void closeWindow() override { ++closes; }

    ConfigModel model;
    int closes = 0;
};

// Returns the condition's final value, so a caller can assert on it once the three-second deadline
// passes.
template <typename Condition> bool pumpUntil(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

TEST(HidMouseConnection, FindsAVirtualMouseAndFollowsItsPlugAndUnplug)
{
    test::TempDir temp;
    const std::string root = temp.file("mice");
    DeviceLink link;
    ProgramHost host;
    MouseConnection connection(link, host.model, host, std::make_unique<VirtualHidTransport>(root), root);

    // Absent at first: nothing found, nothing registered.
    EXPECT_FALSE(connection.discover());
    test::VirtualMouseServer mouse(root, VirtualMouseDevice::Options{});
    ASSERT_EQ(mouse.run([](VirtualMouseDevice& d) { return d.plug(); }), std::nullopt);

    // The test sets the flag from the first discovery itself; later changes, checked below, come
    // from the connection.
    host.model.devicePresent = connection.discover();
    ASSERT_TRUE(host.model.devicePresent);
    EXPECT_EQ(link.devicePath(), root + "/z3");
    EXPECT_EQ(link.inputReportLength(), 8u);
    EXPECT_EQ(link.featureReportLength(), 8u);
    // The report reaches the virtual mouse, which records it in features().
    EXPECT_TRUE(link.sendFeatureReport(std::array<uint8_t, 8>{7, 0x20}));
    EXPECT_EQ(mouse.features().size(), 1u);

    // Unplugged: absent, and the window closes once. Plugged again while
    // absent: the arrival runs discovery, which finds it.
    mouse.run([](VirtualMouseDevice& d) { d.unplug(); });
    ASSERT_TRUE(pumpUntil([&] { return host.closes > 0; }));
    EXPECT_EQ(host.closes, 1);
    EXPECT_FALSE(host.model.devicePresent);
    ASSERT_EQ(mouse.run([](VirtualMouseDevice& d) { return d.plug(); }), std::nullopt);
    // Presence comes back without the test calling discover, so the arrival event alone must
    // trigger it.
    ASSERT_TRUE(pumpUntil([&] { return host.model.devicePresent.load(); }));
    EXPECT_TRUE(link.sendFeatureReport(std::array<uint8_t, 8>{7, 0x20}));
}

} // namespace
} // namespace z3
