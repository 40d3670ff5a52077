/*
 * Gives Qt's accessibility layer its own interfaces for the application and for every QMenu. The
 * factory createInterface is placed last so that it is asked first. The application's interface
 * adds each visible top-level menu to its children, and each menu's interface hands out one
 * AccessibleMenuItem per action, cached under a registered id until the menu interface is deleted.
 * An item is named by its action's kAccessibleNameProperty, or else by menuItemName. An item's
 * action closes the open menus and triggers the QAction on a queued call.
 */
#include "ui/common/AccessibleMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWindow>

namespace z3 {
namespace {

// Collects the top-level QMenus shown right now; the application's children and the item's queued
// action both read a fresh list each time.
QList<QMenu*> openMenus()
{
    QList<QMenu*> menus;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu != nullptr && menu->isVisible())
            menus.append(menu);
    return menus;
}

// Answers only for qApp and for QMenu objects; returning nullptr lets the next factory, or Qt's
// own, answer for every other object.
QAccessibleInterface* createInterface(const QString&, QObject* object)
{
    if (object != nullptr && object == qApp)
        return new AccessibleApplication;
    if (auto* menu = qobject_cast<QMenu*>(object))
        return new AccessibleMenu(menu);
    return nullptr;
}

} // namespace

// Without a tab, indexOf gives -1 and left keeps the whole text. Example: "&Open file  \tCtrl+O"
// is cut to "&Open file  ", loses the '&' and then its trailing blanks, giving "Open file".
QString menuItemName(const QString& text)
{
    QString name = text.left(text.indexOf(QLatin1Char('\t')));
    // "&&" is a literal ampersand; a single "&" marks the mnemonic.
    for (qsizetype i = 0; i < name.size(); ++i)
        if (name[i] == QLatin1Char('&'))
            name.remove(i, 1);
    while (!name.isEmpty() && name.back().isSpace())
        name.chop(1);
    return name;
}

void installAccessibleMenus()
{
    // Factories installed later are asked first: moved to the end, this one
    // is asked before the widgets' own, which QApplication installs.
    QAccessible::removeFactory(createInterface);
    QAccessible::installFactory(createInterface);
}

// Qt's own children come first, then the open menus. The list is rebuilt on every call, so an
// index stays valid only while the set of open menus stays the same.
QList<QAccessibleInterface*> AccessibleApplication::children() const
{
    QList<QAccessibleInterface*> list;
    for (int i = 0; i < QAccessibleApplication::childCount(); ++i)
        if (QAccessibleInterface* child = QAccessibleApplication::child(i))
            list.append(child);
    for (QMenu* menu : openMenus())
        if (QAccessibleInterface* child = QAccessible::queryAccessibleInterface(menu))
            list.append(child);
    return list;
}

int AccessibleApplication::childCount() const
{
    return static_cast<int>(children().size());
}

// child and indexOfChild rebuild the same list as childCount, so the three agree; an index outside
// the list gives nullptr.
QAccessibleInterface* AccessibleApplication::child(int index) const
{
    const auto list = children();
    return index >= 0 && index < list.size() ? list[index] : nullptr;
}

int AccessibleApplication::indexOfChild(const QAccessibleInterface* child) const
{
    return static_cast<int>(children().indexOf(const_cast<QAccessibleInterface*>(child)));
}

AccessibleMenu::AccessibleMenu(QMenu* menu)
    : QAccessibleWidget(menu, QAccessible::PopupMenu)
{ }

// Frees the item interfaces that itemInterface registered for this menu.
AccessibleMenu::~AccessibleMenu()
{
    for (const auto& [action, id] : m_items)
        QAccessible::deleteAccessibleInterface(id);
}

QMenu* AccessibleMenu::menu() const
{
    return qobject_cast<QMenu*>(object());
}

// Reuses an item's interface while it is still valid. One whose menu or action has gone is
// replaced, since a new action can reuse a deleted one's address; its old id is deleted before the
// new interface is registered under the action.
QAccessibleInterface* AccessibleMenu::itemInterface(QAction* action) const
{
    if (const auto it = m_items.find(action); it != m_items.end())
        if (QAccessibleInterface* item = QAccessible::accessibleInterface(it->second);
            item && item->isValid())
            return item;
    auto* item = new AccessibleMenuItem(menu(), action);
    if (const auto it = m_items.find(action); it != m_items.end())
        QAccessible::deleteAccessibleInterface(it->second);
    m_items[action] = QAccessible::registerAccessibleInterface(item);
    return item;
}

QAccessibleInterface* AccessibleMenu::parent() const
{
    // Every menu is a popup window of its own, listed by the application.
    return QAccessible::queryAccessibleInterface(qApp);
}

int AccessibleMenu::childCount() const
{
    return menu() != nullptr ? static_cast<int>(menu()->actions().size()) : 0;
}

QAccessibleInterface* AccessibleMenu::child(int index) const
{
    if (menu() == nullptr)
        return nullptr;
    const auto actions = menu()->actions();
    // One child per action, separators included, in menu order.
    return index >= 0 && index < actions.size() ? itemInterface(actions[index]) : nullptr;
}

int AccessibleMenu::indexOfChild(const QAccessibleInterface* child) const
{
    if (menu() == nullptr || child == nullptr)
        return -1;
    const auto actions = menu()->actions();
    for (qsizetype i = 0; i < actions.size(); ++i)
        if (const auto it = m_items.find(actions[i]);
            it != m_items.end() && QAccessible::accessibleInterface(it->second) == child)
            return static_cast<int>(i);
    return -1;
}

QAccessibleInterface* AccessibleMenu::childAt(int x, int y) const
{
    if (menu() == nullptr)
        return nullptr;
    // The point arrives in screen coordinates, and actionAt expects the menu's own.
    QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
    return action != nullptr ? itemInterface(action) : nullptr;
}

QAccessibleInterface* AccessibleMenu::focusChild() const
{
    // The active action is the highlighted item, so the focus child follows keyboard or mouse
    // highlighting.
    QAction* active = menu() != nullptr ? menu()->activeAction() : nullptr;
    return active != nullptr ? itemInterface(active) : nullptr;
}

AccessibleMenuItem::AccessibleMenuItem(QMenu* menu, QAction* action)
    : m_menu(menu)
    , m_action(action)
{ }

bool AccessibleMenuItem::isValid() const
{
    return m_menu && m_action;
}

QWindow* AccessibleMenuItem::window() const
{
    return m_menu ? m_menu->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleMenuItem::parent() const
{
    return m_menu ? QAccessible::queryAccessibleInterface(m_menu.data()) : nullptr;
}

QString AccessibleMenuItem::text(QAccessible::Text t) const
{
    // Only the name is provided; every other text is empty.
    if (!m_action || t != QAccessible::Name)
        return {};
    const QVariant name = m_action->property(kAccessibleNameProperty);
    return name.isValid() ? name.toString() : menuItemName(m_action->text());
}

QRect AccessibleMenuItem::rect() const
{
    if (!isValid())
        return {};
    // actionGeometry is relative to the menu, so its corner is moved to screen coordinates.
    const QRect r = m_menu->actionGeometry(m_action);
    return {m_menu->mapToGlobal(r.topLeft()), r.size()};
}

QAccessible::Role AccessibleMenuItem::role() const
{
    return m_action && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State AccessibleMenuItem::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const bool command = !m_action->isSeparator();
    state.invisible = !m_menu->isVisible() || !m_action->isVisible();
    state.disabled = !m_action->isEnabled();
    state.focusable = command && m_action->isEnabled();
    state.selectable = state.focusable;
    // An item is focused and selected only when its menu is shown and its action is the menu's
    // active one; separators and disabled actions are never focusable.
    state.focused = state.selected = m_menu->isVisible() && m_menu->activeAction() == m_action.data();
    state.checkable = m_action->isCheckable();
    state.checked = m_action->isChecked();
    state.hasPopup = m_action->menu() != nullptr;
    return state;
}

void* AccessibleMenuItem::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList AccessibleMenuItem::actionNames() const
{
    // A separator or disabled action offers no action. One with a submenu offers ShowMenu, a
    // checkable one Toggle, and any other Press, so each item offers at most one action.
    if (!isValid() || m_action->isSeparator() || !m_action->isEnabled())
        return {};
    if (m_action->menu() != nullptr)
        return {showMenuAction()};
    return {m_action->isCheckable() ? toggleAction() : pressAction()};
}

void AccessibleMenuItem::doAction(const QString& actionName)
{
    // A name not offered right now is ignored, for example Press on an action that has since been
    // disabled.
    if (!actionNames().contains(actionName))
        return;
    if (actionName == showMenuAction()) {
        // Showing a submenu makes its action the menu's active one, as highlighting it would.
        m_menu->setActiveAction(m_action);
        return;
    }
    // As a click: the open menus close, then the item's command runs, after
    // the assistive technology's call has returned (a command may open a
    // dialog or end the program).
    QMetaObject::invokeMethod(
        qApp,
        [action = m_action] {
            // Closed, not only hidden: a menu made for one use deletes
            // itself on close, as after a click.
            for (QMenu* menu : openMenus())
                menu->close();
            if (action && action->isEnabled())
                action->trigger();
        },
        Qt::QueuedConnection);
}

QStringList AccessibleMenuItem::keyBindingsForAction(const QString& actionName) const
{
    if (!actionNames().contains(actionName))
        return {};
    // Return is given for whichever action the item offers, since each item offers at most one.
    return {QStringLiteral("Return")};
}

} // namespace z3
