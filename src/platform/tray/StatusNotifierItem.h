#pragma once

#include "platform/tray/StatusNotifierObject.h"
#include "platform/tray/TrayIcon.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <memory>

namespace z3 {

// The tray icon as a StatusNotifier item on the session bus (the tray of
// Wayland desktops). Shown, it owns the name
// org.kde.StatusNotifierItem-<pid>-<n>, exports /StatusNotifierItem and
// registers with org.kde.StatusNotifierWatcher, again each time a watcher
// appears (a tray host that starts or restarts after the program); hidden
// or destroyed, it gives the name up, which takes the icon off every host.
// UI thread.
class StatusNotifierItem final : public QObject, public TrayIcon {
    Q_OBJECT
public:
    static constexpr char kWatcherService[] = "org.kde.StatusNotifierWatcher";

    StatusNotifierItem(QDBusConnection connection, const QIcon& icon, TrayIcon::Handler handler);
    ~StatusNotifierItem() override;

    void show() override;
    void hide() override;
    bool isShown() const override { return m_shown; }
    void setToolTip(const QString& text) override { m_object.setToolTip(text); }
    QString toolTip() const override { return m_object.toolTipText(); }

    // The bus name while shown and exported, else empty.
    QString serviceName() const { return m_serviceName; }

private:
    void registerWithWatcher();

    QDBusConnection m_connection;
    StatusNotifierObject m_object;
    QDBusServiceWatcher m_watcher;
    bool m_shown = false;
    QString m_serviceName;
};

} // namespace z3
