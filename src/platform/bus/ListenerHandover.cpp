#include "platform/bus/ListenerHandover.h"

#include "core/app/BusNames.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <csignal>
#include <unistd.h>

namespace z3::bus {

namespace {

bool sessionBusReachable()
{
    // Without an address libdbus would launch a bus of its own.
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
        && QDBusConnection::sessionBus().isConnected();
}

} // namespace

bool claimListenerName()
{
    if (!sessionBusReachable())
        return false;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply
        = QDBusConnection::sessionBus().interface()->registerService(QLatin1String(kListenerServiceName),
            QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    return reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
}

bool askListenerToStop()
{
    if (!sessionBusReachable())
        return false;
    const QDBusReply<uint> pid
        = QDBusConnection::sessionBus().interface()->servicePid(QLatin1String(kListenerServiceName));
    // The bus vouches for the owner's process; never this one or none.
    if (!pid.isValid() || pid.value() == 0 || static_cast<pid_t>(pid.value()) == getpid())
        return false;
    return kill(static_cast<pid_t>(pid.value()), SIGTERM) == 0;
}

} // namespace z3::bus
