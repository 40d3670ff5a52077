#include "ApplySession.h"

#include "ConsoleTexts.h"
#include "core/app/AppIdentity.h"
#include "core/device/Discovery.h"
#include "platform/instance/SingleInstance.h"

#include <ostream>

namespace z3::ctl {

namespace {

class NoHotplugRegistration final : public HotplugRegistrar {
public:
    void registerForNotifications() override { }
};

} // namespace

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

bool ApplySession::discover(Report report)
{
    if (!m_transport)
        m_transport = m_context.makeTransport();
    NoHotplugRegistration registrar;
    const bool present = z3::discover(*m_transport, m_services.link(), registrar).present;
    m_services.model().devicePresent = present;
    if (!present && report == Report::Absence)
        m_ui.writeLine(noMouseText(m_context));
    return present;
}

std::optional<ApplyResult> ApplySession::loadAndApply(std::optional<int32_t> profile)
{
    // A config.ini that is there but cannot be read (a folder, a FIFO, too
    // large, no permission) is not taken for an empty one: sending that would
    // leave the mouse without a left click.
    if (!m_services.loadProfile(profile).empty()) {
        m_context.err << "z3ctl: " << m_services.configStore().path()
                      << " exists but cannot be read; nothing was sent and the file is left as it is\n";
        return std::nullopt;
    }
    return m_services.apply();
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
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + kProfileCount)
        return std::nullopt;
    return text[0] - '0';
}

} // namespace z3::ctl
