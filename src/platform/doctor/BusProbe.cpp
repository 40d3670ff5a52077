#include "platform/doctor/BusProbe.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <sys/stat.h>

namespace z3 {
namespace {

constexpr int kCallTimeoutMs = 2000;
const QString kConnectionName = QStringLiteral("z3-doctor");

bool isSocket(const std::string& path)
{
    struct stat info { };
    return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool hasOwner(const QDBusConnection& connection, std::string_view name)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("NameHasOwner"));
    call << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    const QDBusMessage reply = connection.call(call, QDBus::Block, kCallTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().constFirst().toBool();
}

} // namespace

DoctorFacts::Bus probeSessionBus(const std::string& address, const std::string& runtimeDir)
{
    DoctorFacts::Bus bus;
    std::string target = address;
    if (target.empty() && !runtimeDir.empty() && isSocket(runtimeDir + "/bus"))
        target = "unix:path=" + runtimeDir + "/bus";
    if (target.empty()) {
        bus.error = "DBUS_SESSION_BUS_ADDRESS is not set";
        return bus;
    }
    {
        const QDBusConnection connection
            = QDBusConnection::connectToBus(QString::fromStdString(target), kConnectionName);
        if (!connection.isConnected()) {
            const QString why = connection.lastError().message();
            bus.error = "cannot connect to " + target + (why.isEmpty() ? "" : ": " + why.toStdString());
        } else {
            bus.connected = true;
            bus.trayWatcher = hasOwner(connection, kTrayWatcherName);
            bus.notifications = hasOwner(connection, kNotificationsName);
            bus.program = hasOwner(connection, kProgramBusName);
        }
    }
    QDBusConnection::disconnectFromBus(kConnectionName);
    return bus;
}

} // namespace z3
