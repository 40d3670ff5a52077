#pragma once

#include "core/i18n/Language.h"
#include "platform/tray/TrayIcon.h"
#include "ui/main/TrayPort.h"
#include "ui/tray/DesktopTrayIcon.h"
#include "ui/tray/SystemMenu.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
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

    // Makes the icon, given the handler of its clicks.
    using IconFactory = std::function<std::unique_ptr<TrayIcon>(TrayIcon::Handler)>;

    Tray(QWidget& window, Actions actions, IconFactory makeIcon = createDesktopTrayIcon);
    ~Tray() override;

    // TrayPort
    void hideToTray() override;
    void removeTrayIcon() override;
    void showSystemMenu(QPoint pos) override;
    void setStatusLine(std::string_view line) override;
    void addToggle(Toggle toggle) override;
    QString toolTip() const { return m_toolTip; }

    // The icon's mouse actions, as the tray host reports them, with the
    // point of the screen where they happened.
    void onActivated(TrayIcon::Activation activation, QPoint pos);

    bool iconShown() const { return m_iconWanted; }
    QMenu& trayMenu() { return m_trayMenu; }
    SystemMenu& systemMenu() { return m_systemMenu; }
    // Made at the first hide (null before): making it asks the desktop for
    // a tray host (over the session bus), which costs the start-up of every
    // launch that never hides.
    TrayIcon* icon() const { return m_icon.get(); }

protected:
    // Only the left button chooses a tray-menu item.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showWindow();

    QPointer<QWidget> m_window;
    Actions m_actions;
    IconFactory m_makeIcon;
    std::unique_ptr<TrayIcon> m_icon; // see icon()
    QMenu m_trayMenu;
    SystemMenu m_systemMenu;
    // Set between hideToTray and the icon's removal, whether or not a tray
    // host is there to show it.
    bool m_iconWanted = false;
    QString m_toolTip;
};

// The tray of the main window described by `context`.
std::unique_ptr<TrayPort> createTray(const MainWindowContext& context);

} // namespace z3
