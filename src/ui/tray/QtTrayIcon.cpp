#include "ui/tray/QtTrayIcon.h"

#include <QCursor>

namespace z3 {
namespace {

// How often a shown icon looks for a tray host that has appeared.
constexpr int kTrayHostPollMs = 1000;

} // namespace

QtTrayIcon::QtTrayIcon(const QIcon& icon, TrayIcon::Handler handler)
    : m_handler(std::move(handler))
{
    m_icon.setIcon(icon);
    connect(&m_icon, &QSystemTrayIcon::activated, this, &QtTrayIcon::onActivated);
    m_trayHostPoll.setInterval(kTrayHostPollMs);
    connect(&m_trayHostPoll, &QTimer::timeout, this, &QtTrayIcon::onTrayHostPoll);
}

QtTrayIcon::~QtTrayIcon()
{
    m_icon.hide();
}

void QtTrayIcon::show()
{
    if (m_shown)
        return;
    m_shown = true;
    m_trayHostSeen = QSystemTrayIcon::isSystemTrayAvailable();
    m_icon.show();
    m_trayHostPoll.start();
}

void QtTrayIcon::hide()
{
    m_shown = false;
    m_trayHostPoll.stop();
    m_icon.hide();
}

void QtTrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (!m_handler)
        return;
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        m_handler(Activation::Click, QCursor::pos());
        break;
    case QSystemTrayIcon::DoubleClick:
        m_handler(Activation::DoubleClick, QCursor::pos());
        break;
    case QSystemTrayIcon::Context:
        m_handler(Activation::Context, QCursor::pos());
        break;
    default:
        break;
    }
}

void QtTrayIcon::onTrayHostPoll()
{
    // An icon added while no tray host ran is docked nowhere, and the
    // platform does not retry when a host starts later; adding it anew asks
    // the new host. (A host that restarts while the icon is docked gets it
    // back from the platform itself.)
    const bool available = QSystemTrayIcon::isSystemTrayAvailable();
    if (m_shown && available && !m_trayHostSeen) {
        m_icon.hide();
        m_icon.show();
    }
    m_trayHostSeen = available;
}

} // namespace z3
