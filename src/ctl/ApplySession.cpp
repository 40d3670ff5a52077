/*
 * Wraps ProgramServices for the console. The session builds a ConsoleProgramUi on standard error
 * and hands it, with the listener's hooks, to the services. It creates the HID transport on the
 * first discovery and keeps it for later ones. It reports an absent mouse or an unreadable
 * config.ini in z3ctl's words. start, findMouseAndLoad, findMouseQuietly and rediscoverAndApply
 * all find the mouse through discover, and parseProfileNumber accepts a single digit.
 */
#include "ApplySession.h"

#include "ConsoleTexts.h"
#include "core/app/AppIdentity.h"
#include "platform/instance/SingleInstance.h"

#include <ostream>

namespace z3::ctl {

// m_ui is built before m_services takes a reference to it, which holds because the members are
// declared in that order.
ApplySession::ApplySession(CtlContext& context, Listener listener)
    : m_context(context)
    , m_ui(context.err)
    , m_services({context.paths, m_ui, std::move(listener.makeInput), std::move(listener.observeActions),
          &kConsoleDeviceTexts})
{ }

ApplySession::~ApplySession() = default;

std::optional<int> ApplySession::refuseWhileConfiguratorRuns()
{
    // Probing takes the configurator's single-instance name for a moment;
    // it is free again when the probe goes away.
    const SingleInstance probe(QString::fromUtf8(kInstanceLockNameText.data(), kInstanceLockNameText.size()));
    if (probe.role() == SingleInstance::Role::First)
        return std::nullopt;
    m_context.err << "z3ctl: the Zerrat Z3 configurator is running and owns the mouse; close it first\n";
    return kExitConfiguratorRuns;
}

StartReport ApplySession::start(std::optional<int32_t> profile, StartSteps::Macros macros)
{
    const StartReport report = m_services.start(
        {.profile = profile, .macros = macros, .discover = [this] { return discover(Report::Absence); }});
    if (report.mousePresent)
        reportUnreadableConfig(report);
    return report;
}

bool ApplySession::findMouseAndLoad()
{
    // The config is loaded before discovery, but its problem text is kept and reported only once
    // the mouse has been found.
    const std::string problem = m_services.load();
    if (!discover(Report::Absence))
        return false;
    StartReport report;
    report.configProblem = problem;
    reportUnreadableConfig(report);
    return true;
}

bool ApplySession::findMouseQuietly()
{
    m_services.load();
    return discover(Report::Quietly);
}

std::optional<StartReport> ApplySession::rediscoverAndApply()
{
    if (!discover(Report::Quietly))
        return std::nullopt;
    const StartReport report = m_services.reapply();
    reportUnreadableConfig(report);
    return report;
}

bool ApplySession::discover(Report report)
{
    // The transport is created on first use and then reused, so every later rediscovery runs on
    // the same transport.
    if (!m_transport)
        m_transport = m_context.makeTransport();
    const bool present = m_services.discoverOnce(*m_transport);
    if (!present && report == Report::Absence)
        m_ui.writeLine(noMouseText(m_context));
    return present;
}

void ApplySession::reportUnreadableConfig(const StartReport& report)
{
    if (!report.configProblem.empty())
        m_context.err << "z3ctl: " << m_services.configStore().path()
                      << " exists but cannot be read; nothing was sent and the file is left as it is\n";
}

std::string ApplySession::appliedText(Listening listening) const
{
    const ConfigModel& model = m_services.model();
    const std::string applied = "profile " + std::to_string(model.profileIndex.load()) + " applied";
    // The apply leaves the host actions off when a button is set to one;
    // the mouse arms them at the first press of such a button.
    if (model.driverRunning)
        return applied + "; no button is set to a host function";
    const std::string button = "button " + std::to_string(model.promptButton.load());
    if (listening == Listening::Here)
        return applied + "; press " + button + " once to start the host functions";
    return applied + "; host functions (macros, shortcuts, DPI steps, programs) work only while zerrat-z3 or "
        + "`z3ctl listen` runs: once it runs, press " + button + " once to start them";
}

std::optional<int32_t> parseProfileNumber(const std::string& text)
{
    // Exactly one character from '1' to '0' + kProfileCount is accepted, so "05" and " 3" fail the
    // length check; '3' yields 3 by subtracting '0'.
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + kProfileCount)
        return std::nullopt;
    return text[0] - '0';
}

} // namespace z3::ctl
