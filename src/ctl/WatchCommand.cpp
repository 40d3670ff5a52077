/*
 * Runs a Qt event loop on the session bus and prints the program's state as it changes. runWatch
 * subscribes StateWatch to PropertiesChanged on the mouse object and to the service name coming
 * and going, then prints a first line. StateWatch keeps the last full state, so partial property
 * updates can be merged onto it. It also keeps the last printed line, so repeats are dropped.
 */
#include "WatchCommand.h"

#include "BusClient.h"
#include "MouseCommands.h"
#include "StatusText.h"
#include "core/app/BusNames.h"
#include "platform/bus/MouseStateWire.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusServiceWatcher>
#include <QObject>
#include <ostream>

namespace z3::ctl {

// Prints a line for every state that differs from the last one printed.
class StateWatch final : public QObject {
    Q_OBJECT
public:
    StateWatch(CtlContext& context, bool json, QDBusConnection connection)
        : m_context(context)
        , m_json(json)
        , m_connection(std::move(connection))
    { }

    void print(const MouseState& state, bool running)
    {
        // The state is stored even when the line is unchanged, so the next partial update merges
        // onto the newest state.
        m_state = state;
        const std::string line = m_json ? statusJson(state, running) : watchLine(state, running);
        // The comparison is on rendered text, so a change only in fields the chosen form leaves
        // out (the stage list, or host_input in the key=value form) prints nothing.
        if (line == m_lastLine)
            return;
        m_lastLine = line;
        m_context.out << line << std::endl;
    }

    // The program's state read afresh (it started, or at the beginning).
    void readAll()
    {
        // When the read fails, nothing is printed and the previous line stands.
        BusClient client(m_connection);
        if (const auto state = client.state())
            print(*state, true);
    }

    void stopped() { print(stateWithoutProgram(m_context), false); }

public Q_SLOTS:
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
    {
        // `changed` holds only the properties that changed; stateFromProperties lays them over
        // m_state.
        if (interface == QLatin1String(bus::kMouseInterface))
            print(bus::stateFromProperties(changed, m_state), true);
    }

private:
    CtlContext& m_context;
    const bool m_json;
    QDBusConnection m_connection;
    MouseState m_state;
    std::string m_lastLine;
};

int runWatch(CtlContext& context, std::span<const std::string> args)
{
    const bool json = args.size() == 1 && args[0] == "--json";
    if (args.size() > 1 || (args.size() == 1 && !json)) {
        context.err << "usage: z3ctl watch [--json]\n";
        return kExitUsage;
    }
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        context.err << "z3ctl: no session bus (DBUS_SESSION_BUS_ADDRESS is not set); watch needs one\n";
        return kExitFailure;
    }
    // QCoreApplication keeps references to argc and argv, so both must outlive app.exec on this
    // stack frame.
    int argc = 1;
    char name[] = "z3ctl";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QDBusConnection connection = QDBusConnection::sessionBus();
    if (!connection.isConnected()) {
        context.err << "z3ctl: cannot reach the session bus: "
                    << connection.lastError().message().toStdString() << '\n';
        return kExitFailure;
    }
    bus::registerWireTypes();
    StateWatch watch(context, json, connection);
    // Subscribed before the first read, so no change falls between.
    connection.connect(QLatin1String(bus::kServiceName), QLatin1String(bus::kObjectPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"), &watch,
        SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
    QDBusServiceWatcher owner(QLatin1String(bus::kServiceName), connection,
        QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(&owner, &QDBusServiceWatcher::serviceRegistered, &watch, [&watch] { watch.readAll(); });
    QObject::connect(
        &owner, &QDBusServiceWatcher::serviceUnregistered, &watch, [&watch] { watch.stopped(); });
    // The watchers and the signal print every later line.
    if (BusClient::connectIfRunning())
        watch.readAll();
    else
        watch.stopped();
    // Nothing quits the loop; it runs until the process is interrupted.
    return app.exec();
}

} // namespace z3::ctl

#include "WatchCommand.moc"
