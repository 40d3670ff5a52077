// A notification server for the end-to-end tests: owns
// org.freedesktop.Notifications on the session bus and prints one line per
// Notify call on standard output, with the time it arrived:
//   notify <realtime ns> id=<id> replaces=<id> transient=<0|1> expire=<ms> summary=<text> body=<text>
// A call that replaces an id keeps it; any other gets a new one.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QVariantMap>
#include <chrono>
#include <cstdio>

class FakeNotifications final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    using QObject::QObject;

public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
        const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout)
    {
        Q_UNUSED(appName);
        Q_UNUSED(appIcon);
        Q_UNUSED(actions);
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        const uint id = replacesId != 0 ? replacesId : ++m_lastId;
        const bool transient = hints.value(QStringLiteral("transient")).toBool();
        std::printf("notify %lld id=%u replaces=%u transient=%d expire=%d summary=%s body=%s\n",
            static_cast<long long>(now.count()), id, replacesId, transient ? 1 : 0, expireTimeout,
            qPrintable(summary), qPrintable(body));
        std::fflush(stdout);
        return id;
    }
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion)
    {
        vendor = QStringLiteral("z3-tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("fake-notifications");
    }
    void CloseNotification(uint) { }

private:
    uint m_lastId = 0;
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    FakeNotifications server;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(
            QStringLiteral("/org/freedesktop/Notifications"), &server, QDBusConnection::ExportAllSlots)
        || !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "fake_notifications: cannot own org.freedesktop.Notifications\n");
        return 1;
    }
    std::fprintf(stderr, "fake_notifications: ready\n");
    return app.exec();
}

#include "fake_notifications.moc"
