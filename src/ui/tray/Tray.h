#pragma once

#include "core/i18n/Language.h"
#include "ui/main/TrayPort.h"
#include "ui/tray/SystemMenu.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <memory>

namespace z3 {

struct MainWindowContext;

// The main window's notification-area icon with its owner-drawn menu
// ("显示界面   ", "退出驱动"), and the window's system menu.
//
// States: no icon while the window is shown; hideToTray adds the icon and
// hides the window; a double-click on the icon or "显示界面   " restores the
// window and removes the icon; "退出驱动" runs the close sequence. A single
// left click does nothing, a right-click opens the menu at the pointer. A
// tray host that starts (or restarts) while the window is hidden receives the
// icon; where no tray exists the window still hides, and a second start of
// the program brings it back. UI thread only.
class Tray final : public QObject, public TrayPort {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> restoreWindow;
        std::function<void()> closeProgram;
        // The application profiles dialog: an entry between the two of the
        // tray menu and after Close in the system menu, when given.
        std::function<void()> openAppProfiles = {};
        // The language of the menus and the tooltip.
        Language language = Language::Chinese;
    };

    Tray(QWidget& window, Actions actions);
    ~Tray() override;

    // TrayPort
    void hideToTray() override;
    void removeTrayIcon() override;
    void showSystemMenu(QPoint pos) override;
    void setStatusLine(std::string_view line) override;
    void addToggle(Toggle toggle) override;
    QString toolTip() const { return m_toolTip; }

    // The icon's mouse actions, as the tray host reports them.
    void onActivated(QSystemTrayIcon::ActivationReason reason);

    bool iconShown() const { return m_iconWanted; }
    QMenu& trayMenu() { return m_trayMenu; }
    SystemMenu& systemMenu() { return m_systemMenu; }
    // Made at the first hide: making it asks the desktop for a tray host
    // (over the session bus), which costs the start-up of every launch
    // that never hides.
    QSystemTrayIcon& icon();

protected:
    // Only the left button chooses a tray-menu item.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showWindow();
    void onTrayHostPoll();

    QPointer<QWidget> m_window;
    Actions m_actions;
    QSystemTrayIcon* m_icon = nullptr; // a child of this object, see icon()
    QMenu m_trayMenu;
    SystemMenu m_systemMenu;
    // Set between hideToTray and the icon's removal, whether or not a tray
    // host is there to show it.
    bool m_iconWanted = false;
    bool m_trayHostSeen = false;
    // When the last single click of a StatusNotifier host arrived (Wayland).
    QElapsedTimer m_lastTrigger;
    QTimer m_trayHostPoll;
    QString m_toolTip;
};

// The tray of the main window described by `context`.
std::unique_ptr<TrayPort> createTray(const MainWindowContext& context);

} // namespace z3
