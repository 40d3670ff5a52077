#pragma once

#include "core/a11y/AccessibleNode.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <map>
#include <utility>

namespace z3 {

class MainWindow;

// The main window as assistive technology sees it: one child per element
// of the shown page's accessible tree (windowAccessibleTree). The macro
// page's edits and lists are their own widgets' interfaces; every other
// child is an AccessibleRegion. UI thread only.
class AccessibleMainWindow final : public QAccessibleWidget {
public:
    explicit AccessibleMainWindow(MainWindow* window);
    ~AccessibleMainWindow() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The interface that stands for a region (created once per region).
    QAccessibleInterface* regionInterface(const RegionRef& ref) const;

    // Makes the factory create this interface for the main window.
    static void install();

private:
    QAccessibleInterface* interfaceOf(const AccessibleNode& node) const;

    QPointer<MainWindow> m_window;
    mutable std::map<std::pair<int, int32_t>, QAccessible::Id> m_regions;
};

// One region of the main window: its name, role, states and geometry come
// from the window's current accessible tree; its actions do what a click on
// the region does (queued, so a dialog the click opens does not run inside
// the assistive technology's call).
class AccessibleRegion final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleRegion(MainWindow* window, const RegionRef& ref);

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
    // The region's node in the current tree, or a default one when the
    // region is no longer shown.
    AccessibleNode node() const;

    QPointer<MainWindow> m_window;
    RegionRef m_ref;
};

// The accessible states of a node as Qt spells them.
QAccessible::State accessibleState(const AccessibleNode& node);

} // namespace z3
