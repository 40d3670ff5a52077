/*
 * Owns one of each program service and runs the start-up and the operations shared by the window
 * and z3ctl. start loads the profile, optionally the macros, runs the owner's hooks, finds the
 * mouse and applies. reapply and load repeat only the profile part. m_configUnreadable is set by
 * each profile load and cleared by an apply or a successful profile switch. It keeps applies and
 * DPI steps from sending a model that holds no profile of the user's. Each operation checks its
 * argument, then the mouse, then this flag, before it calls the session.
 */
#include "ProgramServices.h"

#include "core/device/Discovery.h"
#include "core/device/DpiStep.h"
#include "core/macro/MacroFile.h"
#include "platform/input/HostInputFactory.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace z3 {

// Members are built in declaration order, which this list follows: m_paths is moved in before
// configIni() reads it, and the session and listener receive services already built. A null
// reasonTexts falls back to the device texts.
ProgramServices::ProgramServices(Options options)
    : m_paths(std::move(options.paths))
    , m_ui(options.ui)
    , m_configStore(m_files, m_paths.configIni())
    , m_promptBlink(m_model, m_ui)
    , m_session(m_model, m_link, m_configStore, m_ui, m_promptBlink, *options.deviceTexts,
          options.reasonTexts != nullptr ? options.reasonTexts : options.deviceTexts)
    , m_listener({m_model, m_link, m_session, m_macros, m_shell, m_ui, std::move(options.makeListenerInput)},
          std::move(options.observeActions))
{ }

ProgramServices::~ProgramServices()
{
    // The listener thread uses the model, link and session, so it is stopped before any of those
    // members is destroyed.
    stopWorkers();
}

void ProgramServices::startWorkers()
{
    m_listener.start();
    m_promptBlink.startIfIdle();
}

void ProgramServices::stopWorkers()
{
    m_listener.stop();
}

std::string ProgramServices::loadProfile(std::optional<int32_t> profile)
{
    m_model.profileIndex = profile ? *profile : m_configStore.readCurConfig();
    return readProblemText(
        m_ui.language(), m_configStore.path(), m_configStore.loadProfile(m_model, m_model.profileIndex));
}

void ProgramServices::loadMacros()
{
    loadMacroFile(m_macros, m_files, m_paths.macroDat(), m_ui);
}

StartReport ProgramServices::start(const StartSteps& steps)
{
    StartReport report;
    report.configProblem = loadProfile(steps.profile);
    m_configUnreadable = !report.configProblem.empty();
    if (steps.macros == StartSteps::Macros::Load)
        loadMacros();
    // Because of short-circuiting, beforeDiscovery never runs once afterProfile has returned
    // false; either false ends the start-up with no discovery and nothing sent.
    if ((steps.afterProfile && !steps.afterProfile(report.configProblem))
        || (steps.beforeDiscovery && !steps.beforeDiscovery())) {
        report.stoppedByOwner = true;
        return report;
    }
    report.mousePresent = steps.discover();
    m_model.devicePresent = report.mousePresent;
    // A config.ini that is there but cannot be read is not taken for an
    // empty one: sending that would leave the mouse without a left click.
    if (!report.mousePresent || !report.configProblem.empty())
        return report;
    // Give the mouse a moment after opening its collections; the owner's
    // settling work runs meanwhile.
    const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
    // The deadline was taken before the owner's settling work, so the pause lasts as long as that
    // work or 5 ms, whichever is longer.
    if (steps.whileMouseSettles)
        steps.whileMouseSettles();
    std::this_thread::sleep_until(settled);
    report.applied = apply();
    return report;
}

StartReport ProgramServices::reapply(std::optional<int32_t> profile)
{
    StartReport report;
    // There is no discovery here: presence is whatever the last discovery left in the model.
    report.mousePresent = m_model.devicePresent;
    report.configProblem = loadProfile(profile);
    m_configUnreadable = !report.configProblem.empty();
    if (report.configProblem.empty())
        report.applied = apply();
    return report;
}

std::string ProgramServices::load(std::optional<int32_t> profile)
{
    std::string problem = loadProfile(profile);
    m_configUnreadable = !problem.empty();
    return problem;
}

bool ProgramServices::discoverOnce(HidTransport& transport)
{
    // This registrar registers nothing, so a one-off discovery leaves no hot-plug watch behind.
    NoHotplugRegistration registrar;
    const bool present = z3::discover(transport, m_link, registrar).present;
    m_model.devicePresent = present;
    return present;
}

std::optional<OperationResult> ProgramServices::refuseWithoutMouse() const
{
    if (m_model.devicePresent)
        return std::nullopt;
    return OperationResult{OperationResult::Status::NoMouse, {},
        "the Zerrat Z3 is not connected: plug the mouse in (or start z3-virtual-mouse)"};
}

std::optional<OperationResult> ProgramServices::refuseDpiStep() const
{
    if (auto refused = refuseWithoutMouse())
        return refused;
    // The model's stage values are not the user's: sending one would set
    // the mouse to a DPI nobody chose.
    if (m_configUnreadable)
        return OperationResult{OperationResult::Status::NotSaved, {}, unreadableConfigText()};
    return std::nullopt;
}

std::string ProgramServices::unreadableConfigText() const
{
    return m_configStore.path()
        + " exists but cannot be read; nothing was sent and the file is left as it is";
}

OperationResult ProgramServices::selectProfile(int32_t number)
{
    if (number < 1 || number > kProfileCount)
        return OperationResult::badArgument("profile", "must be 1 to 5, not " + std::to_string(number));
    if (auto refused = refuseWithoutMouse())
        return *refused;
    const auto result = m_session.switchToProfile(number);
    if (!result)
        return {OperationResult::Status::NotSaved, {}, unreadableConfigText()};
    // A successful switch has read a profile from config.ini again, so the model once more holds
    // one of the user's.
    m_configUnreadable = false;
    return OperationResult::of(*result);
}

OperationResult ProgramServices::stepProfile(Direction direction)
{
    // An index outside 1..5 (a config.ini without CurConfig) steps from 1.
    const int32_t current = std::clamp<int32_t>(m_model.profileIndex, 1, kProfileCount);
    // Stepping back by one is stepping forward by four, modulo 5: from 1, (0 + 4) % 5 + 1 = 5;
    // forward from 5, (4 + 1) % 5 + 1 = 1.
    const int32_t step = direction == Direction::Next ? 1 : kProfileCount - 1;
    return selectProfile((current - 1 + step) % kProfileCount + 1);
}

OperationResult ProgramServices::selectDpiStage(int32_t stage)
{
    if (stage < 1 || stage > kStageCount)
        return OperationResult::badArgument("stage", "must be 1 to 4, not " + std::to_string(stage));
    // The mouse and the profile first: a profile that could not be read
    // has no enabled stage to speak of.
    if (auto refused = refuseDpiStep())
        return *refused;
    // Only a stage whose flag is exactly 1 counts as enabled.
    if (m_model.dpiStageEnabled[stage] != 1) {
        return OperationResult::badArgument("stage",
            "DPI stage " + std::to_string(stage) + " is disabled in profile "
                + std::to_string(m_model.profileIndex.load()) + "; enable it in the window first");
    }
    // The session takes a zero-based level, so stage 3 is sent as level 2.
    return OperationResult::of(m_session.setDpiLevel(stage - 1));
}

OperationResult ProgramServices::stepDpiStage(Direction direction)
{
    if (auto refused = refuseDpiStep())
        return *refused;
    return OperationResult::of(
        m_session.stepDpiLevel(direction == Direction::Next ? ButtonDpiAction::Up : ButtonDpiAction::Down));
}

OperationResult ProgramServices::applyCurrent()
{
    if (auto refused = refuseWithoutMouse())
        return *refused;
    if (m_configUnreadable)
        return {OperationResult::Status::NotSaved, {}, unreadableConfigText()};
    return OperationResult::of(m_session.applyConfiguration());
}

MouseState ProgramServices::state() const
{
    std::string hostInput;
    {
        // The string is copied under the lock and the state is built after the lock is released.
        std::lock_guard lock(m_hostInputMutex);
        hostInput = m_hostInput;
    }
    return mouseStateOf(m_model, m_model.devicePresent, std::move(hostInput));
}

void ProgramServices::setHostInputText(std::string text)
{
    {
        std::lock_guard lock(m_hostInputMutex);
        // Setting the same text again signals nothing.
        if (m_hostInput == text)
            return;
        m_hostInput = std::move(text);
    }
    // The signal is sent outside the lock because the observer runs on this thread and may call
    // state(), which takes the same mutex.
    m_ui.signalChange();
}

void ProgramServices::closeProgram()
{
    const auto input = createHostInput();
    m_session.closeProgram(*input);
}

} // namespace z3
