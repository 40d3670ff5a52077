/*
 * Tests hot-plug detection in two layers: the plain translations from a udev action or an inotify
 * event into a HotplugEvent, and a HidHotplugWatcher on a temporary root into which a
 * VirtualMouseServer plugs a virtual mouse and takes it out again. The watcher hands events to the
 * handler given to setHandler, and only after registerForNotifications; the tests pump the Qt
 * event loop so that events can arrive.
 */
#include "platform/hid/HidHotplugWatcher.h"
#include "platform/hid/HotplugEvents.h"
#include "support/TempDir.h"
#include "support/VirtualMouseServer.h"

#include <QCoreApplication>
#include <chrono>
#include <gtest/gtest.h>
#include <sys/inotify.h>

namespace z3 {
namespace {

using Type = HotplugEvent::Type;

TEST(HidHotplugEvents, TranslateUdevAndInotifyEvents)
{
    struct UdevCase {
        const char* action;
        Type type;
    };
    // Only "add" and "remove" are told apart; every other action, the empty one included, is
    // Other, and the device path passes through unchanged.
    for (const auto& c : {UdevCase{"add", Type::Arrival}, UdevCase{"remove", Type::Removal},
             UdevCase{"change", Type::Other}, UdevCase{"bind", Type::Other}, UdevCase{"", Type::Other}}) {
        const HotplugEvent event = hotplugEventFromUdev(c.action, "/dev/hidraw2");
        EXPECT_EQ(event.type, c.type) << c.action;
        EXPECT_EQ(event.path, "/dev/hidraw2");
    }

    struct InotifyCase {
        uint32_t mask;
        const char* name;
        std::optional<Type> type;
    };
    // Directory moves in or creations arrive, moves out or deletions leave; the dotted names of
    // folders on their way in or out and attribute changes produce no event at all.
    const InotifyCase cases[] = {
        {IN_MOVED_TO | IN_ISDIR, "z3", Type::Arrival},
        {IN_CREATE | IN_ISDIR, "z3", Type::Arrival},
        {IN_MOVED_FROM | IN_ISDIR, "z3", Type::Removal},
        {IN_DELETE | IN_ISDIR, "z3", Type::Removal},
        {IN_CREATE | IN_ISDIR, ".z3.42.plug", std::nullopt}, // being prepared
        {IN_MOVED_TO | IN_ISDIR, ".z3.42.gone", std::nullopt},
        {IN_ATTRIB, "z3", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto event = hotplugEventFromInotify(c.mask, c.name, "/r");
        ASSERT_EQ(event.has_value(), c.type.has_value()) << c.name << " " << c.mask;
        if (event) {
            EXPECT_EQ(event->type, *c.type);
            // The event path is the watched root joined with the entry's name.
            EXPECT_EQ(event->path, std::string("/r/") + c.name);
        }
    }
}

// Pumps the event loop until `count` events arrived or two seconds passed.
void waitForEvents(const std::vector<HotplugEvent>& events, std::size_t count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Returns as soon as enough events are in, so a passing test does not wait out the two
    // seconds.
    while (events.size() < count && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(HidHotplugWatcher, SeesVirtualMicePlugAndUnplugOnceRegistered)
{
    test::TempDir temp;
    const std::string root = temp.file("mice");
    HidHotplugWatcher watcher(root);
    std::vector<HotplugEvent> events;
    watcher.setHandler([&](const HotplugEvent& e) { events.push_back(e); });
    VirtualMouseDevice::Options options;
    test::VirtualMouseServer mouse(root, options);

    // Nothing is delivered before discovery registers.
    ASSERT_EQ(mouse.run([](VirtualMouseDevice& d) { return d.plug(); }), std::nullopt);
    mouse.run([](VirtualMouseDevice& d) { d.unplug(); });
    // A short pump gives any stray delivery from the unregistered watcher a chance to show up
    // before emptiness is checked.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(events.empty());

    watcher.registerForNotifications();
    watcher.registerForNotifications(); // a second match registers again: still one event each
    ASSERT_EQ(mouse.run([](VirtualMouseDevice& d) { return d.plug(); }), std::nullopt);
    waitForEvents(events, 1);
    mouse.run([](VirtualMouseDevice& d) { d.unplug(); });
    waitForEvents(events, 2);
    // One more pump after the second event lets a duplicate arrive before the count is checked,
    // which the double registration above could cause.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Type::Arrival);
    EXPECT_EQ(events[1].type, Type::Removal);
    EXPECT_EQ(events[0].path, root + "/z3");
    EXPECT_EQ(events[1].path, root + "/z3");
}

} // namespace
} // namespace z3
