#include "ui/tray/DesktopTrayIcon.h"

#include "platform/tray/StatusNotifierItem.h"
#include "ui/common/AppIdentity.h"
#include "ui/tray/QtTrayIcon.h"

#include <QGuiApplication>

namespace z3 {

std::unique_ptr<TrayIcon> createDesktopTrayIcon(TrayIcon::Handler handler)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return std::make_unique<StatusNotifierItem>(
            QDBusConnection::sessionBus(), applicationIcon(), std::move(handler));
    return std::make_unique<QtTrayIcon>(applicationIcon(), std::move(handler));
}

} // namespace z3
