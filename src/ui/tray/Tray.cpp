#include "ui/tray/Tray.h"

#include "core/text/UserTexts.h"
#include "platform/text/QtText.h"
#include "ui/common/AccessibleMenu.h"
#include "ui/common/AppIdentity.h"
#include "ui/main/MainWindowContext.h"
#include "ui/popups/OwnerDrawnMenuStyle.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

namespace z3 {
namespace {

// How often a hidden window's tray looks for a tray host that has appeared.
constexpr int kTrayHostPollMs = 1000;

} // namespace

const QString Tray::kShowText = qText(text::kTrayShowWindow);
const QString Tray::kExitText = qText(text::kTrayExit);

Tray::Tray(QWidget& window, Actions actions)
    : m_window(&window)
    , m_actions(std::move(actions))
    , m_systemMenu(window, {m_actions.restoreWindow, m_actions.closeProgram, m_actions.openAppProfiles})
    , m_toolTip(kMainWindowTitle)
{
    // The menu's commands run after it has closed (queued): the close
    // sequence must not destroy what the menu is still using.
    m_trayMenu.setObjectName(QStringLiteral("Menu_Tray"));
    connect(
        m_trayMenu.addAction(kShowText), &QAction::triggered, this, &Tray::showWindow, Qt::QueuedConnection);
    if (m_actions.openAppProfiles)
        connect(m_trayMenu.addAction(qText(text::kAppProfilesMenu)), &QAction::triggered, this,
            m_actions.openAppProfiles, Qt::QueuedConnection);
    connect(
        m_trayMenu.addAction(kExitText), &QAction::triggered, this,
        [this] {
            if (m_actions.closeProgram)
                m_actions.closeProgram();
        },
        Qt::QueuedConnection);
    applyOwnerDrawnMenuStyle(m_trayMenu);
    m_trayMenu.installEventFilter(this);

    m_trayHostPoll.setInterval(kTrayHostPollMs);
    connect(&m_trayHostPoll, &QTimer::timeout, this, &Tray::onTrayHostPoll);
}

Tray::~Tray()
{
    if (m_icon != nullptr)
        m_icon->hide();
}

QSystemTrayIcon& Tray::icon()
{
    if (m_icon == nullptr) {
        m_icon = new QSystemTrayIcon(this);
        m_icon->setIcon(applicationIcon());
        m_icon->setToolTip(m_toolTip);
        connect(m_icon, &QSystemTrayIcon::activated, this, &Tray::onActivated);
    }
    return *m_icon;
}

bool Tray::eventFilter(QObject* watched, QEvent* event)
{
    // A right-button release over "退出驱动" must not end the program: the
    // menu is opened with the right button and chosen from with the left.
    if (watched == &m_trayMenu && event->type() == QEvent::MouseButtonRelease)
        return static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton;
    return QObject::eventFilter(watched, event);
}

void Tray::hideToTray()
{
    // A second hide while the icon exists keeps the one icon.
    if (!m_iconWanted) {
        m_iconWanted = true;
        m_trayHostSeen = QSystemTrayIcon::isSystemTrayAvailable();
        icon().show();
        m_trayHostPoll.start();
    }
    if (m_window)
        m_window->hide();
}

void Tray::removeTrayIcon()
{
    m_iconWanted = false;
    m_trayHostPoll.stop();
    m_trayMenu.hide();
    if (m_icon != nullptr)
        m_icon->hide();
}

void Tray::showSystemMenu(QPoint pos)
{
    m_systemMenu.popup(pos);
}

void Tray::setStatusLine(std::string_view line)
{
    m_toolTip = line.empty() ? kMainWindowTitle : kMainWindowTitle + QLatin1Char('\n') + qText(line);
    if (m_icon != nullptr)
        m_icon->setToolTip(m_toolTip);
}

void Tray::addToggle(Toggle toggle)
{
    auto* action = new QAction(&m_trayMenu);
    // The mark in the text shows the state; assistive technology reads it
    // as the item's checked state, under the text without the mark.
    action->setCheckable(true);
    action->setProperty(kAccessibleNameProperty, menuItemName(qText(toggle.offText)));
    const auto refresh = [action, toggle] {
        const bool on = toggle.isOn();
        action->setText(qText(on ? toggle.onText : toggle.offText));
        action->setChecked(on);
    };
    refresh();
    m_trayMenu.insertAction(m_trayMenu.actions().constLast(), action);
    connect(&m_trayMenu, &QMenu::aboutToShow, action, refresh);
    connect(
        action, &QAction::triggered, this, [toggle] { toggle.set(!toggle.isOn()); }, Qt::QueuedConnection);
}

void Tray::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (!m_iconWanted)
        return;
    // A StatusNotifier host (the only kind of tray on Wayland) reports each
    // click of a double click as a single activation: two within the
    // double-click time are one double click.
    if (reason == QSystemTrayIcon::Trigger
        && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        if (m_lastTrigger.isValid() && m_lastTrigger.elapsed() <= QApplication::doubleClickInterval()) {
            m_lastTrigger.invalidate();
            reason = QSystemTrayIcon::DoubleClick;
        } else {
            m_lastTrigger.start();
        }
    }
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
        removeTrayIcon();
        if (m_actions.restoreWindow)
            m_actions.restoreWindow();
        break;
    case QSystemTrayIcon::Context:
        // Top-left corner at the pointer; the popup grabs the pointer, so a
        // click elsewhere closes it.
        // On Wayland, with the window hidden, the menu has no window to be
        // placed beside and becomes a window of its own: at its fixed size
        // the compositor floats it instead of tiling it across the screen.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            m_trayMenu.setFixedSize(m_trayMenu.sizeHint());
        m_trayMenu.popup(QCursor::pos());
        break;
    default:
        // A single left click does nothing.
        break;
    }
}

void Tray::showWindow()
{
    if (m_actions.restoreWindow)
        m_actions.restoreWindow();
    removeTrayIcon();
}

void Tray::onTrayHostPoll()
{
    // An icon added while no tray host ran is docked nowhere, and the
    // platform does not retry when a host starts later; adding it anew asks
    // the new host. (A host that restarts while the icon is docked gets it
    // back from the platform itself.)
    const bool available = QSystemTrayIcon::isSystemTrayAvailable();
    if (m_iconWanted && available && !m_trayHostSeen) {
        icon().hide();
        icon().show();
    }
    m_trayHostSeen = available;
}

std::unique_ptr<TrayPort> createTray(const MainWindowContext& context)
{
    return std::make_unique<Tray>(
        context.window, Tray::Actions{context.restoreWindow, context.closeProgram, context.openAppProfiles});
}

} // namespace z3
