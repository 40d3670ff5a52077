#pragma once

#include "core/a11y/AccessibleNode.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <map>
#include <optional>
#include <utility>

class QWidget;

namespace z3 {

// A painted window as assistive technology sees it: the widget says what it
// shows as an accessible tree, and carries out what the elements are asked.
// The window's accessible interface (AccessibleSkinnedWindow) is created
// for every QWidget that also derives from this. UI thread only.
class AccessibleNodeSource {
public:
    virtual ~AccessibleNodeSource() = default;

    virtual QAccessible::Role accessibleRole() const = 0;
    virtual AccessibleTree accessibleTree() const = 0;
    // Does what a click on the element does, after the assistive
    // technology's call has returned (a dialog it opens does not run inside
    // that call).
    virtual void activateLater(const RegionRef& region) = 0;
    // Puts the keyboard focus on the element; false when it cannot take it.
    virtual bool focusRegion(const RegionRef&) { return false; }
    // The widget standing for a `Control` element, if any.
    virtual QWidget* controlWidget(int32_t) const { return nullptr; }
};

// One child per element of the source's tree: `Control` elements are their
// own widgets' interfaces; every other child is an AccessibleRegion.
class AccessibleSkinnedWindow final : public QAccessibleWidget {
public:
    AccessibleSkinnedWindow(QWidget* widget, AccessibleNodeSource* source);
    ~AccessibleSkinnedWindow() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The interface that stands for a region (created once per region).
    QAccessibleInterface* regionInterface(const RegionRef& ref) const;

    // Makes the factory create this interface for every node source.
    static void install();

private:
    QAccessibleInterface* interfaceOf(const AccessibleNode& node) const;
    AccessibleTree tree() const;

    QPointer<QWidget> m_widget;
    AccessibleNodeSource* m_source; // the widget itself: valid while m_widget is
    mutable std::map<std::pair<int, int32_t>, QAccessible::Id> m_regions;
};

// One element of a painted window: its name, role, states and geometry come
// from the window's current accessible tree; its actions do what a click on
// it does.
class AccessibleRegion final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleRegion(QWidget* widget, AccessibleNodeSource* source, const RegionRef& ref);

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

    QPointer<QWidget> m_widget;
    AccessibleNodeSource* m_source;
    RegionRef m_ref;
};

// The accessible states of a node as Qt spells them.
QAccessible::State accessibleState(const AccessibleNode& node);

} // namespace z3
