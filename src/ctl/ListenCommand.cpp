#include "ListenCommand.h"

#include "ApplySession.h"
#include "InjectOption.h"
#include "core/app/AppIdentity.h"
#include "platform/bus/ListenerHandover.h"
#include "platform/input/HostInputFactory.h"
#include "platform/instance/ListenerLock.h"

#include <csignal>
#include <ctime>
#include <mutex>
#include <ostream>
#include <pthread.h>

namespace z3::ctl {

namespace {

constexpr int kRediscoverySeconds = 1;

// SIGINT and SIGTERM are blocked in every thread (so the worker threads
// inherit the mask) and taken synchronously by the main thread.
class StopSignals {
public:
    StopSignals()
    {
        sigemptyset(&m_set);
        sigaddset(&m_set, SIGINT);
        sigaddset(&m_set, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &m_set, &m_previous);
    }
    ~StopSignals() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }

    // True when a stop signal arrived within `seconds`.
    bool wait(int seconds)
    {
        const timespec timeout{seconds, 0};
        return sigtimedwait(&m_set, nullptr, &timeout) > 0;
    }

private:
    sigset_t m_set;
    sigset_t m_previous;
};

} // namespace

int runListen(CtlContext& context, std::span<const std::string> args)
{
    const auto injection = parseInjectOption(args);
    if (!injection) {
        context.err << "usage: z3ctl listen " << kInjectUsage << "\n";
        return kExitUsage;
    }
    StopSignals stopSignals;
    std::mutex outputMutex;
    // Standard error is this program's message path: the notice that host
    // functions cannot send keys is logged there, not said twice. (The
    // listener makes its injector when it starts, after `session` is built.)
    ApplySession session(context,
        {[&] {
             const auto logLine = [&session](std::string_view line) { session.ui().writeLine(line); };
             return createListenerHostInput(*injection, {logLine, {}});
         },
            [&](const std::string& action) {
                std::lock_guard lock(outputMutex);
                context.out << action << std::endl;
            }});
    if (const auto refused = session.refuseWhileConfiguratorRuns())
        return *refused;
    // One listener per mouse: a second one would be armed by the same press
    // and act on every press too.
    const ListenerLock listenerLock(
        QString::fromUtf8(kInstanceLockNameText.data(), kInstanceLockNameText.size()));
    if (listenerLock.heldElsewhere()) {
        context.err << "z3ctl: another listener (z3ctl listen) performs the mouse's host functions already; "
                       "stop it first\n";
        return kExitConfiguratorRuns;
    }
    // Found on the bus by the program, which asks us to stop (SIGTERM)
    // when it starts, rather than leaving the host actions to us.
    bus::claimListenerName();
    const StartReport report = session.start(std::nullopt, StartSteps::Macros::Load);
    if (!report.mousePresent)
        return kExitNoMouse;
    if (!report.applied)
        return kExitConfigNotSaved;
    session.ui().writeLine(session.appliedText(ApplySession::Listening::Here));
    ProgramServices& services = session.services();
    HostActionThread& listener = services.listener();
    listener.start();

    // A mouse whose open read handle fails has gone away: look for it once
    // a second until it is back, then apply again. A read collection that
    // never opened (an odd layout) is not looked for again and again.
    bool lost = false;
    while (!stopSignals.wait(kRediscoverySeconds)) {
        if (!lost && listener.readsFailing() && services.link().readState() == DeviceLink::HandleState::Open)
            lost = true;
        if (!lost)
            continue;
        if (const auto again = session.rediscoverAndApply()) {
            lost = false;
            if (again->applied)
                session.ui().writeLine(session.appliedText(ApplySession::Listening::Here));
        }
    }
    services.stopWorkers();
    return kExitOk;
}

} // namespace z3::ctl
