/*
 * Talks to a running zerrat-z3 over the session bus with blocking calls, each bounded by
 * kCallTimeoutMs. connectIfRunning checks the bus address, the connection and that the service
 * name is owned before it makes a client. call, send and state then build method calls to the
 * mouse interface or to its properties. exitStatusOf maps an OperationResult to z3ctl's exit
 * codes.
 */
#include "BusClient.h"

#include "CtlCommand.h"
#include "core/app/BusNames.h"
#include "platform/bus/MouseStateWire.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace z3::ctl {

namespace {

// Long enough for an apply with a slow config.ini save; a program that
// hangs does not keep a hotkey's z3ctl for ever.
constexpr int kCallTimeoutMs = 5000;

// Maps the program's named bus errors to statuses; any other error name, including the bus's own
// errors, counts as NotReached.
OperationResult::Status statusOfError(const QString& name)
{
    if (name == QLatin1String(bus::kErrorInvalidArgs))
        return OperationResult::Status::BadArgument;
    if (name == QLatin1String(bus::kErrorNoMouse))
        return OperationResult::Status::NoMouse;
    if (name == QLatin1String(bus::kErrorNotSaved))
        return OperationResult::Status::NotSaved;
    return OperationResult::Status::NotReached;
}

} // namespace

std::unique_ptr<BusClient> BusClient::connectIfRunning()
{
    // Only an address that is set: without one libdbus would try to launch
    // a bus of its own for the X display, which costs more than a hotkey's
    // whole budget and finds no program anyway.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return nullptr;
    QDBusConnection connection = QDBusConnection::sessionBus();
    if (!connection.isConnected())
        return nullptr;
    const QDBusReply<bool> owned
        = connection.interface()->isServiceRegistered(QLatin1String(bus::kServiceName));
    // A query that fails is treated the same as a service name nobody owns.
    if (!owned.isValid() || !owned.value())
        return nullptr;
    return std::make_unique<BusClient>(connection);
}

BusClient::BusClient(QDBusConnection connection)
    : m_connection(std::move(connection))
{ }

OperationResult BusClient::call(const char* method, std::optional<uint8_t> argument)
{
    QDBusMessage message = QDBusMessage::createMethodCall(QLatin1String(bus::kServiceName),
        QLatin1String(bus::kObjectPath), QLatin1String(bus::kMouseInterface), QLatin1String(method));
    // The argument travels as a D-Bus byte (uchar); without one, the method is called with no
    // arguments.
    if (argument)
        message << QVariant::fromValue(static_cast<uchar>(*argument));
    const QDBusMessage reply = m_connection.call(message, QDBus::Block, kCallTimeoutMs);
    // Any reply message counts as success and returns a default-built result.
    if (reply.type() == QDBusMessage::ReplyMessage)
        return {};
    if (reply.type() == QDBusMessage::ErrorMessage)
        return {statusOfError(reply.errorName()), {}, reply.errorMessage().toStdString()};
    // A reply that is neither a reply nor an error message is reported as Failed, carrying
    // whatever text the bus gives.
    return {OperationResult::Status::Failed, {},
        "zerrat-z3 did not answer: " + reply.errorMessage().toStdString()};
}

bool BusClient::send(const char* method)
{
    QDBusMessage message = QDBusMessage::createMethodCall(QLatin1String(bus::kServiceName),
        QLatin1String(bus::kObjectPath), QLatin1String(bus::kMouseInterface), QLatin1String(method));
    // Blocks for the reply just as call does; any error or timeout only yields false.
    return m_connection.call(message, QDBus::Block, kCallTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

std::optional<MouseState> BusClient::state()
{
    // The wire types are registered before the reply is demarshalled into them.
    bus::registerWireTypes();
    QDBusMessage message
        = QDBusMessage::createMethodCall(QLatin1String(bus::kServiceName), QLatin1String(bus::kObjectPath),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    message << QLatin1String(bus::kMouseInterface);
    const QDBusReply<QVariantMap> reply = m_connection.call(message, QDBus::Block, kCallTimeoutMs);
    if (!reply.isValid())
        return std::nullopt;
    return bus::stateFromProperties(reply.value());
}

int exitStatusOf(const OperationResult& result)
{
    switch (result.status) {
    case OperationResult::Status::Ok:
        return kExitOk;
    case OperationResult::Status::BadArgument:
        return kExitUsage;
    case OperationResult::Status::NoMouse:
        return kExitNoMouse;
    case OperationResult::Status::NotReached:
        return kExitMouseUnusable;
    case OperationResult::Status::NotSaved:
        return kExitConfigNotSaved;
    case OperationResult::Status::Failed:
        return kExitFailure;
    }
    // Reached only for a status value outside the listed enumerators.
    return kExitFailure;
}

} // namespace z3::ctl
