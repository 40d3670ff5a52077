#include "core/device/DeviceHotplug.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

TEST(DeviceHotplug, SavedPathComparisonIgnoresOnlyTheCaseOfAsciiLetters)
{
    struct Case {
        const char* path;
        const char* saved;
        bool matches;
    };
    const Case cases[] = {
        {"/dev/hidraw3", "/dev/hidraw3", true},
        {"/DEV/HidRaw3", "/dev/hidraw3", true},
        {"/dev/hidraw3", "/dev/hidraw30", false},
        {"/dev/hidraw30", "/dev/hidraw3", false},
        {"/dev/hidraw4", "/dev/hidraw3", false},
        {"", "", false},
        {"/run/Ä", "/run/ä", false}, // non-ASCII letters are compared as they are
        {"/run/@", "/run/`", false}, // neighbours of A..Z in the table are not letters
        {"/run/[", "/run/{", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesSavedPath(c.path, c.saved), c.matches) << c.path << " vs " << c.saved;
}

// The program around the hot-plug rules, logging what they ask of it: the
// model's presence flag, a new discovery, and the UI seam.
struct RecordingHost final : ProgramUi {
    RecordingHost(bool presentBefore, bool discoveryResult)
        : result(discoveryResult)
    {
        model.devicePresent = presentBefore;
    }
    void requestRepaint() override { calls += "repaint;"; }
    void postMessage(std::string_view) override { calls += "message;"; }
    void showMessage(std::string_view) override { calls += "message;"; }
    void closeWindow() override { calls += "close;"; }

    DeviceHotplug hotplug(const DeviceLink& link)
    {
        return DeviceHotplug(link, model, *this, [this] {
            calls += "discover;";
            return result;
        });
    }

    ConfigModel model;
    bool result;
    std::string calls;
};

// The saved device's path decides: a window program closes when its mouse
// goes and looks again only while it has none. A resident program outlives
// the mouse: a removal only clears presence, and any arrival while absent
// looks again (a replugged mouse may have another path); the owner hears of
// each change of presence.
TEST(DeviceHotplug, EventsActOnlyOnTheSavedDevice)
{
    using Type = HotplugEvent::Type;
    enum Program : bool { Window = false, Resident = true };
    struct Case {
        const char* name;
        Program program;
        HotplugEvent event;
        bool presentBefore;
        bool discoveryResult;
        const char* calls;
        bool presentAfter;
    };
    const Case cases[] = {
        {"arrival while absent", Window, {Type::Arrival, "/dev/hidraw3"}, false, true, "discover;", true},
        {"arrival while absent, search fails", Window, {Type::Arrival, "/dev/hidraw3"}, false, false,
            "discover;", false},
        {"arrival while present", Window, {Type::Arrival, "/dev/hidraw3"}, true, true, "", true},
        {"arrival of the saved path in other case", Window, {Type::Arrival, "/DEV/HIDRAW3"}, false, true,
            "discover;", true},
        {"arrival of another device", Window, {Type::Arrival, "/dev/hidraw4"}, false, true, "", false},
        {"removal", Window, {Type::Removal, "/dev/hidraw3"}, true, true, "close;", false},
        {"removal of another device", Window, {Type::Removal, "/dev/hidraw4"}, true, true, "", true},
        {"another kind of event", Window, {Type::Other, "/dev/hidraw3"}, true, true, "", true},

        {"resident: removal", Resident, {Type::Removal, "/dev/hidraw3"}, true, true, "presence 0;", false},
        {"resident: removal of another device", Resident, {Type::Removal, "/dev/hidraw4"}, true, true, "",
            true},
        {"resident: removal while absent", Resident, {Type::Removal, "/dev/hidraw3"}, false, true, "", false},
        {"resident: arrival at another path", Resident, {Type::Arrival, "/dev/hidraw7"}, false, true,
            "discover;presence 1;", true},
        {"resident: arrival of something else", Resident, {Type::Arrival, "/dev/hidraw7"}, false, false,
            "discover;", false},
        {"resident: arrival while present", Resident, {Type::Arrival, "/dev/hidraw3"}, true, true, "", true},
    };
    for (const auto& c : cases) {
        DeviceLink link;
        link.setDevicePath("/dev/hidraw3");
        RecordingHost host(c.presentBefore, c.discoveryResult);
        DeviceHotplug hotplug = host.hotplug(link);
        if (c.program == Resident)
            hotplug.setResident(
                [&host](bool present) { host.calls += present ? "presence 1;" : "presence 0;"; });
        hotplug.onDeviceChange(c.event);
        EXPECT_EQ(host.calls, c.calls) << c.name;
        EXPECT_EQ(host.model.devicePresent, c.presentAfter) << c.name;
    }
}

TEST(DeviceHotplug, NothingMatchesBeforeAnyDiscovery)
{
    DeviceLink link;
    RecordingHost host(true, true);
    host.hotplug(link).onDeviceChange({HotplugEvent::Type::Removal, ""});
    EXPECT_EQ(host.calls, "");
}

} // namespace
} // namespace z3
