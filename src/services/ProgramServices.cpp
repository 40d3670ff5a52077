#include "ProgramServices.h"

#include "core/device/Discovery.h"
#include "core/macro/MacroFile.h"
#include "platform/input/HostInputFactory.h"

#include <chrono>
#include <thread>

namespace z3 {

ProgramServices::ProgramServices(Options options)
    : m_paths(std::move(options.paths))
    , m_ui(options.ui)
    , m_configStore(m_files, m_paths.configIni())
    , m_promptBlink(m_model, m_ui)
    , m_session(m_model, m_link, m_configStore, m_ui, m_promptBlink, *options.deviceTexts)
    , m_listener({m_model, m_link, m_session, m_macros, m_shell, m_ui, std::move(options.makeListenerInput)},
          std::move(options.observeActions))
{ }

ProgramServices::~ProgramServices()
{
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
    return readProblemText(m_configStore.path(), m_configStore.loadProfile(m_model, m_model.profileIndex));
}

void ProgramServices::loadMacros()
{
    loadMacroFile(m_macros, m_files, m_paths.macroDat(), m_ui);
}

StartReport ProgramServices::start(const StartSteps& steps)
{
    StartReport report;
    report.configProblem = loadProfile(steps.profile);
    if (steps.macros == StartSteps::Macros::Load)
        loadMacros();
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
    if (steps.whileMouseSettles)
        steps.whileMouseSettles();
    std::this_thread::sleep_until(settled);
    report.applied = apply();
    return report;
}

StartReport ProgramServices::reapply(std::optional<int32_t> profile)
{
    StartReport report;
    report.mousePresent = m_model.devicePresent;
    report.configProblem = loadProfile(profile);
    if (report.configProblem.empty())
        report.applied = apply();
    return report;
}

bool ProgramServices::discoverOnce(HidTransport& transport)
{
    NoHotplugRegistration registrar;
    const bool present = z3::discover(transport, m_link, registrar).present;
    m_model.devicePresent = present;
    return present;
}

void ProgramServices::closeProgram()
{
    const auto input = createHostInput();
    m_session.closeProgram(*input);
}

} // namespace z3
