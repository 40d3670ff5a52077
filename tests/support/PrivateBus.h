#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>

namespace z3 {

// A message bus of the test's own, standing in for the session or the
// system bus; it ends with the object.
class PrivateBus {
public:
    // False when no dbus-daemon is installed or it did not start.
    bool start()
    {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            return false;
        m_daemon.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
        if (!m_daemon.waitForReadyRead(5000))
            return false;
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        return !m_address.isEmpty();
    }
    ~PrivateBus()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(3000);
    }
    // A connection of its own, by a name unique in the process.
    QDBusConnection connect(const QString& name) { return QDBusConnection::connectToBus(m_address, name); }

private:
    QProcess m_daemon;
    QString m_address;
};

} // namespace z3
