#include "ui/tray/Tray.h"

#include "core/text/UserTexts.h"
#include "platform/text/QtText.h"
#include "ui/common/AccessibleMenu.h"
#include "ui/common/AppIdentity.h"
#include "ui/main/MainWindowContext.h"
#include "ui/popups/OwnerDrawnMenuStyle.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace z3 {

Tray::Tray(QWidget& window, Actions actions, IconFactory makeIcon)
    : m_window(&window)
    , m_actions(std::move(actions))
    , m_makeIcon(std::move(makeIcon))
    , m_systemMenu(window,
          {m_actions.restoreWindow, m_actions.closeProgram, m_actions.openAppProfiles, m_actions.language})
    , m_toolTip(mainWindowTitle(m_actions.language))
{
    // The menu's commands run after it has closed (queued): the close
    // sequence must not destroy what the menu is still using.
    m_trayMenu.setObjectName(QStringLiteral("Menu_Tray"));
    connect(m_trayMenu.addAction(qText(text::in(m_actions.language, text::kTrayShowWindow))),
        &QAction::triggered, this, &Tray::showWindow, Qt::QueuedConnection);
    if (m_actions.openAppProfiles)
        connect(m_trayMenu.addAction(qText(text::in(m_actions.language, text::kAppProfilesMenu))),
            &QAction::triggered, this, m_actions.openAppProfiles, Qt::QueuedConnection);
    connect(
        m_trayMenu.addAction(qText(text::in(m_actions.language, text::kTrayExit))), &QAction::triggered, this,
        [this] {
            if (m_actions.closeProgram)
                m_actions.closeProgram();
        },
        Qt::QueuedConnection);
    applyOwnerDrawnMenuStyle(m_trayMenu);
    m_trayMenu.installEventFilter(this);
}

Tray::~Tray()
{
    if (m_icon != nullptr)
        m_icon->hide();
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
        if (m_icon == nullptr && m_makeIcon) {
            // Queued: a click handled while the host's call is still being
            // answered must not remove the icon under it.
            m_icon = m_makeIcon([this](TrayIcon::Activation activation, QPoint pos) {
                QMetaObject::invokeMethod(
                    this, [this, activation, pos] { onActivated(activation, pos); }, Qt::QueuedConnection);
            });
            if (m_icon != nullptr)
                m_icon->setToolTip(m_toolTip);
        }
        if (m_icon != nullptr)
            m_icon->show();
    }
    if (m_window)
        m_window->hide();
}

void Tray::removeTrayIcon()
{
    m_iconWanted = false;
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
    const QString title = mainWindowTitle(m_actions.language);
    m_toolTip = line.empty() ? title : title + QLatin1Char('\n') + qText(line);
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

void Tray::onActivated(TrayIcon::Activation activation, QPoint pos)
{
    if (!m_iconWanted)
        return;
    switch (activation) {
    case TrayIcon::Activation::DoubleClick:
        removeTrayIcon();
        if (m_actions.restoreWindow)
            m_actions.restoreWindow();
        break;
    case TrayIcon::Activation::Context:
        // Top-left corner at the pointer; the popup grabs the pointer, so a
        // click elsewhere closes it.
        // On Wayland, with the window hidden, the menu has no window to be
        // placed beside and becomes a window of its own: at its fixed size
        // the compositor floats it instead of tiling it across the screen.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            m_trayMenu.setFixedSize(m_trayMenu.sizeHint());
        m_trayMenu.popup(pos);
        break;
    case TrayIcon::Activation::Click:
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

std::unique_ptr<TrayPort> createTray(const MainWindowContext& context)
{
    return std::make_unique<Tray>(context.window,
        Tray::Actions{
            context.restoreWindow, context.closeProgram, context.openAppProfiles, context.language});
}

} // namespace z3
