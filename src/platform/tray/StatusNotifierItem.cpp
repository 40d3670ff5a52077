/*
 * Publishes the tray icon as a StatusNotifier item. show exports m_object at a fixed path, takes a
 * fresh bus name and asks the watcher to register it; hide gives the name and the path up. The
 * service watcher calls registerWithWatcher each time the watcher service gains an owner, and that
 * call does nothing while no name is held.
 */
#include "platform/tray/StatusNotifierItem.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <atomic>
#include <cstdio>

namespace z3 {
namespace {

constexpr char kItemPath[] = "/StatusNotifierItem";

// Each item of the process gets a name of its own: a host may still hold
// the last one while it learns that it went.
QString nextServiceName()
{
    // Atomic, so the numbers stay distinct from any thread; pid 4242 gives ...-4242-1, then
    // ...-4242-2.
    static std::atomic<int> count{0};
    return QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++count);
}

} // namespace

StatusNotifierItem::StatusNotifierItem(
    QDBusConnection connection, const QIcon& icon, TrayIcon::Handler handler)
    : m_connection(std::move(connection))
    , m_object(icon, QStringLiteral("zerrat-z3"), std::move(handler))
    , m_watcher(QLatin1String(kWatcherService), m_connection, QDBusServiceWatcher::WatchForOwnerChange)
{
    sni::registerWireTypes();
    connect(&m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& newOwner) {
            // An empty new owner means the watcher went away; registering waits for the next one.
            if (!newOwner.isEmpty())
                registerWithWatcher();
        });
}

StatusNotifierItem::~StatusNotifierItem()
{
    hide();
}

void StatusNotifierItem::show()
{
    if (m_shown)
        return;
    m_shown = true;
    // Without a bus the item stays marked shown but exported nowhere; serviceName stays empty and
    // later shows return early.
    if (!m_connection.isConnected())
        return;
    const QString name = nextServiceName();
    if (!m_connection.registerObject(QLatin1String(kItemPath), &m_object,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals
                | QDBusConnection::ExportAllProperties)) {
        std::fprintf(stderr, "zerrat-z3: cannot export the tray icon on the session bus\n");
        return;
    }
    if (!m_connection.registerService(name)) {
        std::fprintf(stderr, "zerrat-z3: cannot take the bus name %s: %s\n", qPrintable(name),
            qPrintable(m_connection.lastError().message()));
        // The path is freed again so a later show can export it anew.
        m_connection.unregisterObject(QLatin1String(kItemPath));
        return;
    }
    m_serviceName = name;
    registerWithWatcher();
}

void StatusNotifierItem::hide()
{
    m_shown = false;
    // An item never exported only clears its flag.
    if (m_serviceName.isEmpty())
        return;
    m_connection.unregisterService(m_serviceName);
    m_connection.unregisterObject(QLatin1String(kItemPath));
    m_serviceName.clear();
}

void StatusNotifierItem::registerWithWatcher()
{
    if (m_serviceName.isEmpty())
        return;
    // No watcher yet is no error: the item registers when one appears. The
    // bus must not start one on our behalf.
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(kWatcherService),
        QStringLiteral("/StatusNotifierWatcher"), QLatin1String(kWatcherService),
        QStringLiteral("RegisterStatusNotifierItem"));
    call << m_serviceName;
    call.setAutoStartService(false);
    // Sent without waiting for a reply; an error from the watcher is not reported.
    m_connection.send(call);
}

} // namespace z3
