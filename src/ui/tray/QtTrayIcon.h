#pragma once

#include "platform/tray/TrayIcon.h"

#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

namespace z3 {

// The tray icon through Qt's own QSystemTrayIcon (an XEmbed or
// StatusNotifier tray on X11). An icon shown while no tray host runs is
// added anew once one appears: Qt does not retry by itself. UI thread.
class QtTrayIcon final : public QObject, public TrayIcon {
    Q_OBJECT
public:
    QtTrayIcon(const QIcon& icon, TrayIcon::Handler handler);
    ~QtTrayIcon() override;

    void show() override;
    void hide() override;
    bool isShown() const override { return m_shown; }
    void setToolTip(const QString& text) override { m_icon.setToolTip(text); }
    QString toolTip() const override { return m_icon.toolTip(); }

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void onTrayHostPoll();

    QSystemTrayIcon m_icon;
    TrayIcon::Handler m_handler;
    bool m_shown = false;
    bool m_trayHostSeen = false;
    QTimer m_trayHostPoll;
};

} // namespace z3
