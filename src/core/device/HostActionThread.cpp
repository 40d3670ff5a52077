/*
 * Runs the listener thread: run builds the input injector on that thread and reads reports into a
 * fixed buffer. It passes each report to handleReport, which either performs the pressed buttons,
 * arms the actions, or announces the ignored presses. performButton tries a DPI step first, then a
 * macro from the store, then performCode, which checks the shortcut table and then the HostCode
 * switch. stop interrupts both the steady clock and the link's read before joining, so neither a
 * blocked read nor a macro's sleep holds up the join.
 */
#include "core/device/HostActionThread.h"

#include "core/config/FunctionCodes.h"
#include "core/device/InputReport.h"
#include "core/device/MacroPlayback.h"
#include "core/device/MouseIds.h"
#include "core/keys/VirtualKeys.h"

namespace z3 {

namespace {

// Pause between two reads.
constexpr auto kLoopPause = std::chrono::milliseconds(2);
// How long a shortcut's key stays down before it is released, for shortcuts that ask for it.
constexpr auto kShortcutHold = std::chrono::milliseconds(20);

// code is the button function code that triggers the shortcut; modifier and key are virtual keys
// pressed in that order.
struct Shortcut {
    int32_t code;
    int modifier;
    int key;
    bool pauseBeforeRelease;
    const char* name;
};

// Alt+F4 is released without the hold.
constexpr Shortcut kShortcuts[] = {
    {31, vk::Control, vk::KeyC, true, "shortcut ctrl+c"},
    {32, vk::Control, vk::KeyV, true, "shortcut ctrl+v"},
    {33, vk::Control, vk::KeyA, true, "shortcut ctrl+a"},
    {34, vk::Control, vk::KeyZ, true, "shortcut ctrl+z"},
    {35, vk::Menu, vk::F4, false, "shortcut alt+f4"},
};

// Function codes the host performs itself in performCode; a code found neither here nor in
// kShortcuts does nothing and announces nothing.
enum class HostCode : int32_t {
    VolumeMute = 26,
    OpenComputer = 36,
    LockSession = 37,
    Calculator = 38,
    Terminal = 39,
    NextProfile = 40,
};

} // namespace

HostActionThread::HostActionThread(
    Services services, ActionObserver observer, std::chrono::milliseconds readTimeout)
    : m_services(std::move(services))
    , m_observer(std::move(observer))
    , m_readTimeout(readTimeout)
{ }

// The thread's lambda captures this, so it must be joined before the members go away.
HostActionThread::~HostActionThread()
{
    stop();
}

void HostActionThread::start()
{
    // A second start while the thread exists does nothing.
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
}

void HostActionThread::stop()
{
    // Interrupting the clock ends a macro's sleep or the loop pause, and stopReading makes a
    // blocked read return Stopped. Both must happen before the join, or the join could wait out a
    // whole read timeout or macro.
    m_steadyClock.interrupt();
    m_services.link.stopReading();
    if (m_thread.joinable())
        m_thread.join();
}

void HostActionThread::run()
{
    const std::unique_ptr<HostInput> input = m_services.makeInput();
    std::array<uint8_t, mouse::kMaxReportLength> buffer{};
    while (!m_steadyClock.interrupted()) {
        // The read asks for no more than the link's input report length and never more than the
        // buffer holds.
        const size_t length = std::min(m_services.link.inputReportLength(), buffer.size());
        const auto result = m_services.link.readInputReport(std::span(buffer.data(), length), m_readTimeout);
        if (result.status == HidReadStatus::Stopped)
            return;
        // A Timeout clears the flag, as a Report does; only Failed sets it.
        m_readsFailing.store(result.status == HidReadStatus::Failed, std::memory_order_relaxed);
        if (result.status == HidReadStatus::Report)
            handleReport(std::span(buffer.data(), std::min(result.length, length)), *input);
        // False once the clock was interrupted, which ends the loop even when the read itself
        // returned no Stopped.
        if (!m_clock->sleepFor(kLoopPause))
            return;
    }
}

void HostActionThread::handleReport(std::span<const uint8_t> report, HostInput& input)
{
    // Bytes a short report did not carry read as 0, the way a zeroed
    // report buffer reads; nothing is read past the report.
    const auto byteAt = [&](size_t i) -> uint8_t { return i < report.size() ? report[i] : 0; };
    const uint8_t reportId = byteAt(0);
    const uint8_t buttonEvent = byteAt(1);
    ConfigModel& model = m_services.model;
    // While armed, the report id is not checked: any report whose second byte is a button's event
    // byte performs that button.
    if (model.driverRunning) {
        for (int button = 1; button <= kButtonCount; ++button) {
            // Button n maps to mouse-side number kDeviceButtonNumber[n - 1]; if that number is 3,
            // the event byte is 0xF0 + 3 = 0xF3. Every button with a matching byte is performed.
            if (buttonEvent == input_report::buttonEvent(kDeviceButtonNumber[button - 1]))
                performButton(button, input);
        }
    } else if (reportId == input_report::kReportId && buttonEvent == input_report::kArmingByte) {
        // Arming also resets the prompt blink state, and the blink loop ends once driverRunning is
        // set.
        model.driverRunning = true;
        model.promptBlinkStarted = false;
        model.promptBlinkOn = false;
        m_services.ui.requestRepaint();
        announce("armed");
    } else if (reportId == input_report::kReportId && m_observer) {
        // Dropped until the mouse arms the actions; said, so that a user
        // pressing buttons to no effect learns which one arms them.
        for (int button = 1; button <= kButtonCount; ++button) {
            // This string is built only when an observer is set, because the branch above tests
            // m_observer.
            if (buttonEvent == input_report::buttonEvent(kDeviceButtonNumber[button - 1]))
                announce("ignored button " + std::to_string(button) + ": not armed (press button "
                    + std::to_string(model.promptButton.load()) + " once to arm)");
        }
    }
}

void HostActionThread::performButton(int button, HostInput& input)
{
    ConfigModel& model = m_services.model;
    // A DPI action on the button takes precedence over its function code.
    const auto dpiAction = static_cast<ButtonDpiAction>(model.buttonDpiAction[button].load());
    if (dpiAction != ButtonDpiAction::None) {
        const int32_t level = m_services.session.stepDpi(dpiAction);
        announce("dpi-level " + std::to_string(level));
        return;
    }
    const int32_t code = model.buttonFunctionCode[button];
    const std::optional<int> macro = macroSlotOf(code);
    // A macro slot at or past the store's count is not played; the code then goes to performCode.
    if (macro && *macro < m_services.macros.count()) {
        const MacroRecord record = m_services.macros.record(*macro);
        announce("macro " + std::to_string(*macro + 1));
        // When stop interrupts it, playMacro releases every key and button it still holds before
        // returning.
        playMacro(record, input, *m_clock);
        return;
    }
    performCode(code, input);
}

void HostActionThread::performCode(int32_t code, HostInput& input)
{
    // The shortcut table is checked before the switch.
    for (const auto& s : kShortcuts) {
        if (s.code == code) {
            shortcut(s.modifier, s.key, s.pauseBeforeRelease, input);
            announce(s.name);
            return;
        }
    }
    ShellActions& shell = m_services.shell;
    switch (static_cast<HostCode>(code)) {
    case HostCode::VolumeMute:
        // Mute is tapped without any hold between down and up.
        input.key(vk::VolumeMute, KeyDirection::Down);
        input.key(vk::VolumeMute, KeyDirection::Up);
        announce("shortcut volume-mute");
        break;
    case HostCode::OpenComputer:
        shell.openComputer();
        announce("shell computer");
        break;
    case HostCode::LockSession:
        shell.lockSession();
        announce("shell lock");
        break;
    case HostCode::Calculator:
        shell.openCalculator();
        announce("shell calculator");
        break;
    case HostCode::Terminal:
        shell.openTerminal();
        announce("shell terminal");
        break;
    case HostCode::NextProfile:
        // An empty result leaves the profile unchanged; the announcement blames config.ini.
        if (const auto profile = m_services.session.switchToNextProfile())
            announce("profile " + std::to_string(*profile));
        else
            announce("profile not switched: config.ini cannot be read");
        break;
    }
}

void HostActionThread::shortcut(int modifier, int key, bool pauseBeforeRelease, HostInput& input)
{
    input.key(modifier, KeyDirection::Down);
    // The modifier is pressed first and released last, so it is still down when the key goes up.
    input.key(key, KeyDirection::Down);
    if (pauseBeforeRelease)
        m_clock->sleepFor(kShortcutHold);
    input.key(key, KeyDirection::Up);
    input.key(modifier, KeyDirection::Up);
}

void HostActionThread::announce(const std::string& action)
{
    // The observer runs on the listener thread.
    if (m_observer)
        m_observer(action);
}

} // namespace z3
