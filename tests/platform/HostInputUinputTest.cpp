/*
 * Tests HostInputUinput, the key and button injector on /dev/uinput, through FakeUinput, a
 * UinputSystem that backs every descriptor with one memory file and records each call. The tests
 * check what create() declares and in what order; that each event is written with a sync report
 * after it; that releases of keys not held are dropped; that held keys are released in reverse
 * order at destruction; and that a refused set-up or a vanished device leaves no descriptor open
 * and holds off a new attempt for one second. The last two tests cover createListenerHostInput and
 * describeHostInput, which pick the facility and say why uinput is not usable.
 */
#include "platform/input/HostInputUinput.h"

#include "core/device/MacroPlayback.h"
#include "core/device/MouseIds.h"
#include "core/keys/VirtualKeys.h"
#include "platform/input/HostInputFactory.h"
#include "support/FakeClocks.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <set>
#include <sys/mman.h>
#include <unistd.h>

namespace z3 {
namespace {

using namespace std::chrono_literals;

// /dev/uinput as a test sees it. open() hands out a descriptor of one memory
// file, which the test reads the written events back from; the set-up
// ioctls are recorded and any one of them can be refused; vanish() makes
// every write fail, the way a device that went away does.
class FakeUinput final : public UinputSystem {
public:
    // Every descriptor open() hands out is a dup of this one memory file, and dups share one file
    // offset, so writes through any of them append in order and events() can read them all back.
    FakeUinput()
        : m_file(memfd_create("uinput", MFD_CLOEXEC))
    { }
    ~FakeUinput() override
    {
        for (const int fd : m_open)
            ::close(fd);
        ::close(m_file);
    }

    int open() override
    {
        // A set openError makes open fail with the negative errno and leave nothing open;
        // otherwise the new dup is tracked in m_open.
        record("open");
        if (openError)
            return -openError;
        m_open.push_back(dup(m_file));
        return m_open.back();
    }
    // UI_SET_EVBIT values go to evBits and any other request's values to keyBits.
    int setBit(int fd, unsigned long request, int value) override
    {
        expectOpen(fd);
        (request == UI_SET_EVBIT ? evBits : keyBits).push_back(value);
        return answer(request, request == UI_SET_EVBIT ? "UI_SET_EVBIT" : "UI_SET_KEYBIT");
    }
    // Keeps a copy of the set-up so tests can check the device name and ids.
    int setup(int fd, const uinput_setup& setup) override
    {
        expectOpen(fd);
        seenSetup = setup;
        return answer(UI_DEV_SETUP, "UI_DEV_SETUP");
    }
    int command(int fd, unsigned long request) override
    {
        expectOpen(fd);
        // Any command other than UI_DEV_CREATE is recorded as UI_DEV_DESTROY.
        return answer(request, request == UI_DEV_CREATE ? "UI_DEV_CREATE" : "UI_DEV_DESTROY");
    }
    void close(int fd) override
    {
        // Closing is recorded and the descriptor leaves m_open, so openDescriptors counts only
        // those still open.
        expectOpen(fd);
        record("close");
        std::erase(m_open, fd);
        ::close(fd);
    }
    TimePoint now() const override { return m_now; }
    // Never blocks: the wait shows up in calls as "sleep N" and moves the fake clock forward
    // instead.
    void sleepFor(std::chrono::milliseconds duration) override
    {
        record("sleep " + std::to_string(duration.count()));
        m_now += duration;
    }

    // Moves the fake clock without recording a call, for the hold-off after a failure.
    void advance(std::chrono::milliseconds duration) { m_now += duration; }
    // dup2 swaps each open descriptor for the pipe's read end in place, so the injector's
    // descriptor numbers stay valid but every later write fails, while what was already written
    // stays in the memory file.
    void vanish()
    {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        // The read end of a pipe refuses writes (EBADF) without a signal.
        for (const int fd : m_open)
            dup2(ends[0], fd);
        ::close(ends[0]);
        ::close(ends[1]);
    }

    struct Event {
        int type, code, value;
        friend bool operator==(const Event&, const Event&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Event& e)
        {
            return out << '{' << e.type << ' ' << e.code << ' ' << e.value << '}';
        }
    };
    // Every input_event written so far, in order.
    std::vector<Event> events() const
    {
        std::vector<Event> decoded;
        input_event record;
        // pread reads from an explicit offset and leaves the shared offset alone, so reading back
        // does not disturb later writes; a short read ends the list.
        for (off_t at = 0; pread(m_file, &record, sizeof record, at) == sizeof record; at += sizeof record)
            decoded.push_back({record.type, record.code, record.value});
        return decoded;
    }
    size_t openDescriptors() const { return m_open.size(); }
    // Because runs of UI_SET_ calls collapse, counting one of them counts runs, not single calls.
    int count(const std::string& call) const { return static_cast<int>(std::ranges::count(calls, call)); }

    int openError = 0;
    // The one request that answers with refusalError; every other request answers 0.
    unsigned long refusedRequest = 0;
    int refusalError = 0;
    // "open", the ioctls by name (a run of UI_SET_ calls as one entry),
    // "close", "sleep N".
    std::vector<std::string> calls;
    std::vector<int> evBits;
    std::vector<int> keyBits;
    uinput_setup seenSetup{};

private:
    void record(const std::string& call)
    {
        // Repeats are kept for every call except consecutive UI_SET_ entries, so two opens still
        // count as two.
        if (calls.empty() || calls.back() != call || !call.starts_with("UI_SET_"))
            calls.push_back(call);
    }
    int answer(unsigned long request, const char* name)
    {
        record(name);
        return request == refusedRequest ? refusalError : 0;
    }
    // Fails the test when a descriptor is used that open did not hand out or that is already
    // closed.
    void expectOpen(int fd) const { EXPECT_NE(std::ranges::find(m_open, fd), m_open.end()) << "fd " << fd; }

    int m_file;
    std::vector<int> m_open;
    TimePoint m_now{};
};

using Event = FakeUinput::Event;

// A key or button event and the sync report after it.
std::vector<Event> keyEvent(int code, int value)
{
    return {{EV_KEY, code, value}, {EV_SYN, SYN_REPORT, 0}};
}

std::vector<Event> concat(std::initializer_list<std::vector<Event>> parts)
{
    std::vector<Event> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(HostInputUinput, DeclaresTheTableKeysAndThreeButtonsWithIdsOfItsOwn)
{
    FakeUinput fake;
    HostInputUinput input(fake);
    ASSERT_EQ(input.create(), "");

    EXPECT_EQ(fake.calls,
        (std::vector<std::string>{"open", "UI_SET_EVBIT", "UI_SET_KEYBIT", "UI_DEV_SETUP", "UI_DEV_CREATE"}));
    // Keys and syncs only: no EV_REP, so the kernel never repeats a key.
    EXPECT_EQ(std::set<int>(fake.evBits.begin(), fake.evBits.end()), (std::set<int>{EV_KEY, EV_SYN}));

    // Expected are the three buttons plus every evdev code that evdevFromVk gives for a virtual
    // key from 0 to 0xFF.
    std::set<int> expected{BTN_LEFT, BTN_RIGHT, BTN_MIDDLE};
    for (int vkCode = 0; vkCode <= 0xFF; ++vkCode) {
        if (const auto evdev = evdevFromVk(vkCode))
            expected.insert(*evdev);
    }
    const std::set<int> declared(fake.keyBits.begin(), fake.keyBits.end());
    EXPECT_EQ(declared, expected);
    EXPECT_EQ(fake.keyBits.size(), declared.size()) << "a key declared twice";
    for (const int code : {KEY_LEFTCTRL, KEY_C, KEY_F4, KEY_MUTE, KEY_SYSRQ, KEY_PAUSE, KEY_KPSLASH})
        EXPECT_TRUE(declared.contains(code)) << code;
    for (const int code : {KEY_POWER, KEY_KPENTER, BTN_SIDE, BTN_EXTRA})
        EXPECT_FALSE(declared.contains(code)) << code;

    EXPECT_STREQ(fake.seenSetup.name, "Zerrat Z3 host actions");
    EXPECT_EQ(fake.seenSetup.id.bustype, BUS_VIRTUAL);
    // The virtual device's ids differ from the mouse's own vendor and product ids.
    EXPECT_NE(fake.seenSetup.id.vendor, mouse::kVendorId);
    EXPECT_NE(fake.seenSetup.id.product, mouse::kProductId);

    // One device for the injector's life, however many events.
    ASSERT_EQ(input.create(), "");
    for (int i = 0; i < 5; ++i) {
        input.key(vk::KeyA, KeyDirection::Down);
        input.key(vk::KeyA, KeyDirection::Up);
    }
    EXPECT_EQ(fake.count("open"), 1);
    EXPECT_EQ(fake.count("UI_DEV_CREATE"), 1);
}

// One event as the listener sends it.
struct Step {
    int vkCode; // -1: the mouse button
    MouseButton button;
    KeyDirection direction;
};
Step down(int vkCode)
{
    return {vkCode, MouseButton::Left, KeyDirection::Down};
}
Step up(int vkCode)
{
    return {vkCode, MouseButton::Left, KeyDirection::Up};
}
Step buttonDown(MouseButton button)
{
    return {-1, button, KeyDirection::Down};
}
Step buttonUp(MouseButton button)
{
    return {-1, button, KeyDirection::Up};
}

void play(HostInput& input, const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        // A negative key code selects the mouse button instead of a key.
        if (step.vkCode < 0)
            input.mouseButton(step.button, step.direction);
        else
            input.key(step.vkCode, step.direction);
    }
}

TEST(HostInputUinput, SendsEachEventWithItsSyncReport)
{
    struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<Event> written;
    } const cases[] = {
        {"ctrl+c, as the shortcut sends it",
            {down(vk::Control), down(vk::KeyC), up(vk::KeyC), up(vk::Control)},
            concat({keyEvent(KEY_LEFTCTRL, 1), keyEvent(KEY_C, 1), keyEvent(KEY_C, 0),
                keyEvent(KEY_LEFTCTRL, 0)})},
        {"the three buttons",
            {buttonDown(MouseButton::Left), buttonUp(MouseButton::Left), buttonDown(MouseButton::Right),
                buttonUp(MouseButton::Right), buttonDown(MouseButton::Middle), buttonUp(MouseButton::Middle)},
            concat({keyEvent(BTN_LEFT, 1), keyEvent(BTN_LEFT, 0), keyEvent(BTN_RIGHT, 1),
                keyEvent(BTN_RIGHT, 0), keyEvent(BTN_MIDDLE, 1), keyEvent(BTN_MIDDLE, 0)})},
        {"keys Windows tells apart by a flag", {down(vk::RightControl), down(vk::Snapshot), down(vk::Divide)},
            concat({keyEvent(KEY_RIGHTCTRL, 1), keyEvent(KEY_SYSRQ, 1), keyEvent(KEY_KPSLASH, 1)})},
        {"generic and left Shift are one key", {down(vk::Shift), up(vk::LeftShift)},
            concat({keyEvent(KEY_LEFTSHIFT, 1), keyEvent(KEY_LEFTSHIFT, 0)})},
        {"codes without a key send nothing", {down(0x07), down(0xFF), up(0x07), down(0x100)}, {}},
        // The close sequence's six Alt releases, with Alt not held.
        {"a release of a key not held is dropped",
            {up(vk::Menu), up(vk::Menu), up(vk::Menu), up(vk::Menu), up(vk::Menu), up(vk::Menu)}, {}},
        {"a second press is sent, the second release is not",
            {down(vk::KeyA), down(vk::KeyA), up(vk::KeyA), up(vk::KeyA)},
            concat({keyEvent(KEY_A, 1), keyEvent(KEY_A, 1), keyEvent(KEY_A, 0)})},
    };
    // Each case gets a fresh fake and a device made up front, so only the case's own events are
    // written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUinput fake;
        HostInputUinput input(fake);
        ASSERT_EQ(input.create(), "");
        play(input, c.steps);
        EXPECT_EQ(fake.events(), c.written);
    }
}

TEST(HostInputUinput, ReleasesOnlyNeverMakeADevice)
{
    FakeUinput fake;
    {
        HostInputUinput input(fake);
        // Releases with nothing held are dropped before any device is needed, so /dev/uinput is
        // not even opened.
        play(input, {up(vk::Menu), up(vk::Menu), buttonUp(MouseButton::Left)});
        EXPECT_FALSE(input.hasDevice());
        EXPECT_TRUE(fake.calls.empty());

        // The first press makes it, and gives the desktop time to open it
        // before the press goes out.
        play(input, {down(vk::KeyA), up(vk::KeyA)});
        EXPECT_TRUE(input.hasDevice());
        EXPECT_EQ(fake.calls,
            (std::vector<std::string>{
                "open", "UI_SET_EVBIT", "UI_SET_KEYBIT", "UI_DEV_SETUP", "UI_DEV_CREATE", "sleep 200"}));
    }
    // Destroying the injector leaves the count of creations at one, and the events written before
    // that stay readable.
    EXPECT_EQ(fake.count("UI_DEV_CREATE"), 1);
    EXPECT_EQ(fake.events(), concat({keyEvent(KEY_A, 1), keyEvent(KEY_A, 0)}));
}

TEST(HostInputUinput, AtExitReleasesWhatItHoldsThenDestroysTheDevice)
{
    FakeUinput fake;
    {
        HostInputUinput input(fake);
        ASSERT_EQ(input.create(), "");
        play(input, {down(vk::Control), buttonDown(MouseButton::Left), down(vk::KeyZ), up(vk::KeyZ)});
        // Clearing the calls leaves only what destruction itself does, checked below.
        fake.calls.clear();
    }
    // Released in reverse press order, so the modifier goes last.
    EXPECT_EQ(fake.events(),
        concat({keyEvent(KEY_LEFTCTRL, 1), keyEvent(BTN_LEFT, 1), keyEvent(KEY_Z, 1), keyEvent(KEY_Z, 0),
            keyEvent(BTN_LEFT, 0), keyEvent(KEY_LEFTCTRL, 0)}));
    // The device is destroyed before its descriptor is closed.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"UI_DEV_DESTROY", "close"}));
    EXPECT_EQ(fake.openDescriptors(), 0u);
}

TEST(HostInputUinput, ARefusedSetUpClosesTheDeviceAndSaysWhy)
{
    struct {
        const char* name;
        int openError;
        unsigned long refusedRequest;
        int refusalError;
        const char* why;
    } const cases[] = {
        {"no access", EACCES, 0, 0,
            "no access to /dev/uinput (Permission denied): install the udev rule 70-zerrat-z3-uinput.rules"},
        {"no node", ENOENT, 0, 0,
            "no /dev/uinput (No such file or directory): the uinput kernel module is not loaded"},
        {"other open error", EMFILE, 0, 0, "cannot open /dev/uinput (Too many open files)"},
        {"event types", 0, UI_SET_EVBIT, EINVAL, "/dev/uinput refused UI_SET_EVBIT (Invalid argument)"},
        {"keys", 0, UI_SET_KEYBIT, EPERM, "/dev/uinput refused UI_SET_KEYBIT (Operation not permitted)"},
        {"set-up (a kernel before 4.5)", 0, UI_DEV_SETUP, EINVAL,
            "/dev/uinput refused UI_DEV_SETUP (Invalid argument)"},
        {"create", 0, UI_DEV_CREATE, ENOMEM, "/dev/uinput refused UI_DEV_CREATE (Cannot allocate memory)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUinput fake;
        fake.openError = c.openError;
        fake.refusedRequest = c.refusedRequest;
        fake.refusalError = c.refusalError;
        HostInputUinput input(fake);
        EXPECT_EQ(input.create(), c.why);
        EXPECT_FALSE(input.hasDevice());
        // Even when an ioctl after a successful open is refused, the descriptor is closed again.
        EXPECT_EQ(fake.openDescriptors(), 0u);

        // Presses are dropped and do not hammer /dev/uinput: the next
        // attempt comes a second after the last.
        play(input, {down(vk::KeyA), up(vk::KeyA), down(vk::KeyZ)});
        EXPECT_EQ(fake.count("open"), 1);
        // With the failure at fake time 0, a press at 999 ms still makes no attempt; at 1000 ms
        // the second open happens.
        fake.advance(999ms);
        play(input, {down(vk::KeyA)});
        EXPECT_EQ(fake.count("open"), 1);
        fake.advance(1ms);
        play(input, {down(vk::KeyA)});
        EXPECT_EQ(fake.count("open"), 2);
        EXPECT_TRUE(fake.events().empty());
    }
}

TEST(HostInputUinput, ADeviceThatVanishesMidMacroIsDestroyedAndEventsAreDropped)
{
    MacroRecord macro = MacroRecord::blank();
    const MacroEvent steps[] = {
        {vk::Control, MacroAction::Press, 10},
        {vk::KeyC, MacroAction::Press, 10},
        {vk::KeyC, MacroAction::Release, 10},
        {vk::Control, MacroAction::Release, 10},
        {MacroCode::LeftButton, MacroAction::Press, 10},
        {MacroCode::LeftButton, MacroAction::Release, 10},
    };
    for (size_t k = 0; k < std::size(steps); ++k)
        macro.setEvent(k, steps[k]);
    macro.eventCount = std::size(steps);

    FakeUinput fake;
    HostInputUinput input(fake);
    ASSERT_EQ(input.create(), "");
    // The device has served a while when it goes.
    fake.advance(5s);
    test::FakeWaitClock clock;
    // Gone while Ctrl and C are down.
    clock.onWait = [&](size_t wait) {
        if (wait == 2)
            fake.vanish();
    };
    // Playback still completes: the failed writes do not end the macro.
    EXPECT_TRUE(playMacro(macro, input, clock));

    // Only the two presses written before the swap reach the file; the releases and the button
    // events are lost.
    EXPECT_EQ(fake.events(), concat({keyEvent(KEY_LEFTCTRL, 1), keyEvent(KEY_C, 1)}));
    // Destroyed at the first failed write, not at exit: the kernel releases
    // the keys a destroyed device held. Nothing was made again within the
    // second, not even for the button press.
    EXPECT_FALSE(input.hasDevice());
    EXPECT_EQ(fake.openDescriptors(), 0u);
    EXPECT_EQ(fake.calls.back(), "close");
    EXPECT_EQ(fake.count("UI_DEV_DESTROY"), 1);
    EXPECT_EQ(fake.count("open"), 1);

    // A second later a press makes a fresh device, which holds nothing of
    // the old one's.
    fake.advance(1s);
    // The new device holds no Control, so its release is dropped and only V's press and release
    // are written.
    play(input, {down(vk::KeyV), up(vk::Control), up(vk::KeyV)});
    EXPECT_EQ(fake.count("open"), 2);
    EXPECT_EQ(fake.events(),
        concat({keyEvent(KEY_LEFTCTRL, 1), keyEvent(KEY_C, 1), keyEvent(KEY_V, 1), keyEvent(KEY_V, 0)}));
}

TEST(HostInputSelection, TheListenerGetsADeviceOrIsToldOnceWhyNot)
{
    struct {
        const char* name;
        SessionEnvironment environment;
        int openError;
        unsigned long refusedRequest;
        InjectionFacility facility;
        int alerts;
    } const cases[] = {
        {"console", {"", "", "tty"}, 0, 0, InjectionFacility::Uinput, 0},
        {"wayland", {"", "wayland-0", "wayland"}, 0, 0, InjectionFacility::Uinput, 0},
        // An X display that is not there is never reached: uinput comes first.
        {"wayland with DISPLAY too", {":9999", "wayland-0", ""}, 0, 0, InjectionFacility::Uinput, 0},
        {"wayland, no access", {"", "wayland-0", ""}, EACCES, 0, InjectionFacility::None, 1},
        {"opens but refuses set-up", {"", "wayland-0", ""}, 0, UI_DEV_SETUP, InjectionFacility::None, 1},
        {"both set, neither works", {":9999", "wayland-0", ""}, EACCES, 0, InjectionFacility::None, 1},
    };
    // Each case has its own fake; a refused request always answers EINVAL.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUinput fake;
        fake.openError = c.openError;
        fake.refusedRequest = c.refusedRequest;
        fake.refusalError = EINVAL;
        std::vector<std::string> log, alerts;
        const auto input = createListenerHostInput(InjectionMode::Auto,
            {[&](std::string_view line) { log.emplace_back(line); },
                [&](std::string_view line) { alerts.emplace_back(line); }},
            c.environment, fake);
        ASSERT_NE(input, nullptr);
        ASSERT_FALSE(log.empty());
        // The first log line names the chosen facility after "host input: ".
        EXPECT_EQ(log[0].rfind("host input: " + std::string(facilityName(c.facility)) + ": ", 0), 0u)
            << log[0];
        ASSERT_EQ(alerts.size(), static_cast<size_t>(c.alerts));
        if (c.alerts) {
            // On failure there are exactly two log lines, the second equal to the single alert, so
            // the reason is logged and also shown once.
            EXPECT_EQ(log.size(), 2u);
            EXPECT_EQ(log[1], alerts[0]);
            EXPECT_NE(alerts[0].find("host functions cannot send keys: uinput: "), std::string::npos);
            EXPECT_NE(alerts[0].find("DPI steps and profile switches still work"), std::string::npos);
        }
        // The device exists from the start when it can; presses reach it.
        EXPECT_EQ(fake.openDescriptors(), c.facility == InjectionFacility::Uinput ? 1u : 0u);
        input->key(vk::KeyA, KeyDirection::Down);
        input->key(vk::KeyA, KeyDirection::Up);
        // With no facility the presses are dropped and nothing is written.
        EXPECT_EQ(fake.events(),
            c.facility == InjectionFacility::Uinput ? concat({keyEvent(KEY_A, 1), keyEvent(KEY_A, 0)})
                                                    : std::vector<Event>{});
    }
}

TEST(HostInputSelection, AReportMakesNoDevice)
{
    FakeUinput fake;
    const InjectionChoice choice = describeHostInput(InjectionMode::Auto, {"", "wayland-0", ""}, fake);
    EXPECT_EQ(choice.facility, InjectionFacility::Uinput);
    // Describing only opens /dev/uinput and closes it again: no set-up ioctls and no device.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"open", "close"}));

    fake.openError = EACCES;
    // Asking for uinput with an X display set still ends with no facility when the open is
    // refused, and the notice carries the reason.
    const InjectionChoice refused = describeHostInput(InjectionMode::Uinput, {":0", "", ""}, fake);
    EXPECT_EQ(refused.facility, InjectionFacility::None);
    EXPECT_NE(refused.noticeText().find("no access to /dev/uinput"), std::string::npos)
        << refused.noticeText();
}

} // namespace
} // namespace z3
