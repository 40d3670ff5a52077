#pragma once

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QPointer>
#include <map>

class QAction;
class QMenu;

namespace z3 {

// Popup menus (the tray menu, the window's system menu, the event list's
// context menu) as assistive technology sees them.
//
// Qt leaves popup windows out of the application's accessible children, so
// an open menu is reachable from nowhere in the AT-SPI tree; and its items'
// names are their raw texts (trailing blanks, the shortcut column). Here the
// application lists every visible top-level menu among its children, and
// each menu item is named by the text the user sees, with the state it shows
// and an action that does what a click does. UI thread only.

// A dynamic property of a QAction: the name its item goes by when the text
// carries more than the name (a state mark the item's checked state already
// says).
inline constexpr char kAccessibleNameProperty[] = "z3AccessibleName";

// The name of a menu item whose text is `text`: the label before the
// shortcut column, without mnemonic marks and trailing blanks.
QString menuItemName(const QString& text);

// Makes the accessibility factory create the interfaces below for the
// application and for every QMenu. Call it before the QApplication exists
// (the application's interface is made as it starts) and again once it
// exists (to come before the widgets' factory that it installs).
void installAccessibleMenus();

class AccessibleApplication final : public QAccessibleApplication {
public:
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QList<QAccessibleInterface*> children() const;
};

// A menu's items, one child per action (separators included, in the
// menu's order, so that the menu's own focus events name the right child).
class AccessibleMenu final : public QAccessibleWidget {
public:
    explicit AccessibleMenu(QMenu* menu);
    ~AccessibleMenu() override;

    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    QMenu* menu() const;
    QAccessibleInterface* itemInterface(QAction* action) const;

    mutable std::map<QAction*, QAccessible::Id> m_items;
};

class AccessibleMenuItem final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleMenuItem(QMenu* menu, QAction* action);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPointer<QMenu> m_menu;
    QPointer<QAction> m_action;
};

} // namespace z3
