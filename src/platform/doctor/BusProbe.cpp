/*
 * Checks the session bus for the doctor without ever starting one. The probe strips autolaunch
 * entries from the address and falls back to the runtime folder's bus socket only when no address
 * is set. It then connects under a private connection name, asks the bus daemon about three names,
 * and drops the connection again.
 */
#include "platform/doctor/BusProbe.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <algorithm>
#include <sys/stat.h>

namespace z3 {
namespace {

// Bounds each NameHasOwner call, so a stuck bus costs at most two seconds per name.
constexpr int kCallTimeoutMs = 2000;
// A named connection apart from the shared session bus connection; this name is what
// disconnectFromBus releases at the end.
const QString kConnectionName = QStringLiteral("z3-doctor");

bool isSocket(const std::string& path)
{
    struct stat info { };
    // stat follows symlinks; a missing path or any other file type gives false.
    return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// The address without its "autolaunch:" entries: connecting through one
// would start a bus daemon, which a check must not leave behind.
std::string withoutAutolaunch(const std::string& address)
{
    // Splits on ';' and keeps the non-empty entries that do not start with autolaunch:, so
    // a;autolaunch:;;b becomes a;b. The <= bound lets the entry after the last ';' be read, and an
    // empty address yields an empty string.
    std::string kept;
    std::size_t start = 0;
    while (start <= address.size()) {
        const std::size_t end = std::min(address.find(';', start), address.size());
        const std::string entry = address.substr(start, end - start);
        if (!entry.empty() && entry.rfind("autolaunch:", 0) != 0)
            kept += (kept.empty() ? "" : ";") + entry;
        start = end + 1;
    }
    return kept;
}

bool hasOwner(const QDBusConnection& connection, std::string_view name)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("NameHasOwner"));
    call << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    // Blocks until the timeout; an error reply, a timeout and a reply without arguments all count
    // as no owner.
    const QDBusMessage reply = connection.call(call, QDBus::Block, kCallTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().constFirst().toBool();
}

} // namespace

DoctorFacts::Bus probeSessionBus(const std::string& address, const std::string& runtimeDir)
{
    DoctorFacts::Bus bus;
    std::string target = withoutAutolaunch(address);
    // The socket is tried only when no address is set at all; an address made only of autolaunch
    // entries leaves the target empty and is reported below.
    if (address.empty() && !runtimeDir.empty() && isSocket(runtimeDir + "/bus"))
        target = "unix:path=" + runtimeDir + "/bus";
    if (target.empty()) {
        bus.error = address.empty() ? "DBUS_SESSION_BUS_ADDRESS is not set"
                                    : "DBUS_SESSION_BUS_ADDRESS names no running bus: " + address;
        return bus;
    }
    {
        // Scoped so that this connection object is gone before disconnectFromBus releases the
        // name, which lets a later probe connect afresh.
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
