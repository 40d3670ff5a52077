#include "ui/tray/DesktopTrayIcon.h"

#include "platform/tray/StatusNotifierItem.h"
#include "ui/common/AppIdentity.h"
#include "ui/tray/QtTrayIcon.h"

#include <QGuiApplication>

namespace z3 {

std::unique_ptr<TrayIcon> createDesktopTrayIcon(TrayIcon::Handler handler)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Without an address there is no session bus, hence no tray (and
        // the bus library must not start one of its own).
        const bool bus = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
        return std::make_unique<StatusNotifierItem>(
            bus ? QDBusConnection::sessionBus() : QDBusConnection(QString()), applicationIcon(),
            std::move(handler));
    }
    return std::make_unique<QtTrayIcon>(applicationIcon(), std::move(handler));
}

} // namespace z3
