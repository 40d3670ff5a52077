#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <optional>

namespace z3::bus {

// One desktop notification (org.freedesktop.Notifications), shown and then
// updated in place: every show() replaces the last one (replaces_id) rather
// than piling up, with the transient hint and a short expiry. Calls never
// wait: the answer (the id to replace next time) arrives later; a show()
// while one is on its way is sent when that answer has come, only the
// newest text. Without a notification server nothing is shown and the
// failure is said once on standard error. UI thread.
class DesktopNotices final : public QObject {
    Q_OBJECT
public:
    static constexpr int kExpiryMs = 2000;

    explicit DesktopNotices(QDBusConnection connection, QObject* parent = nullptr);

    void show(const QString& summary, const QString& body);

private:
    void send(const QString& summary, const QString& body);

    QDBusConnection m_connection;
    uint m_id = 0;
    bool m_inFlight = false;
    bool m_failureSaid = false;
    struct Pending {
        QString summary;
        QString body;
    };
    std::optional<Pending> m_pending;
};

} // namespace z3::bus
