/*
 * Sends desktop notifications without blocking and keeps at most one call in flight. show either
 * sends at once or parks the text in m_pending. The reply handler records the id to replace next,
 * reports the first failure, then sends whatever was parked.
 */
#include "platform/bus/DesktopNotices.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <cstdio>

namespace z3::bus {

DesktopNotices::DesktopNotices(QDBusConnection connection, QObject* parent)
    : QObject(parent)
    , m_connection(std::move(connection))
{ }

void DesktopNotices::show(const QString& summary, const QString& body)
{
    if (m_inFlight) {
        // A later show overwrites the parked text, so only the newest is sent.
        m_pending = Pending{summary, body};
        return;
    }
    send(summary, body);
}

void DesktopNotices::send(const QString& summary, const QString& body)
{
    // Nothing is sent and m_inFlight stays false, so later shows come straight here too.
    if (!m_connection.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("Notify"));
    const QVariantMap hints{
        {QStringLiteral("transient"), true}, {QStringLiteral("urgency"), QVariant::fromValue(uchar{0})}};
    // The arguments follow Notify's order. m_id is 0 until the first successful reply, so the
    // first call creates a notification and later calls replace it.
    call << QStringLiteral("zerrat-z3") << m_id << QStringLiteral("input-mouse") << summary << body
         << QStringList() << hints << kExpiryMs;
    m_inFlight = true;
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        // deleteLater, since the watcher is still emitting this signal.
        finished->deleteLater();
        m_inFlight = false;
        const QDBusPendingReply<uint> reply = *finished;
        if (reply.isError()) {
            // No server (or a broken one): said once, then every later
            // change tries again quietly.
            if (!m_failureSaid)
                std::fprintf(stderr, "zerrat-z3: change notices are not shown: %s\n",
                    qPrintable(reply.error().message()));
            m_failureSaid = true;
        } else {
            // Only a successful reply updates the id; after a failure the old one is replaced next
            // time.
            m_id = reply.value();
        }
        if (m_pending) {
            const Pending next = *m_pending;
            m_pending.reset();
            send(next.summary, next.body);
        }
    });
}

} // namespace z3::bus
