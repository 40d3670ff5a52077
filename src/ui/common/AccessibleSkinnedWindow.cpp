/*
 * Exposes to assistive technology a widget that draws its own controls, through the
 * AccessibleNodeSource that widget implements. The source's accessibleTree is read afresh on every
 * query. Nodes of the Control layout are answered by the real child widget's own interface; every
 * other node is answered by an AccessibleRegion, cached per (layout, index) and registered with
 * QAccessible. A region looks up its node by reference each time, so its name, rect, state and
 * actions follow the current tree, and its actions go back to the source through focusRegion and
 * activateLater.
 */
#include "ui/common/AccessibleSkinnedWindow.h"

#include <QWidget>
#include <QWindow>

namespace z3 {
namespace {

// The key of the region cache: the layout as an int, plus the index, so two regions match only
// when both agree.
std::pair<int, int32_t> keyOf(const RegionRef& ref)
{
    return {static_cast<int>(ref.layout), ref.index};
}

// Answers only for an object that is both a QWidget and an AccessibleNodeSource; for anything
// else, nullptr lets the other factories answer.
QAccessibleInterface* createInterface(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (auto* source = dynamic_cast<AccessibleNodeSource*>(object); widget != nullptr && source != nullptr)
        return new AccessibleSkinnedWindow(widget, source);
    return nullptr;
}

} // namespace

// Labels and disabled nodes are never focusable. Only check boxes and radio buttons are checkable,
// and a node whose action is ShowMenu reports a popup.
QAccessible::State accessibleState(const AccessibleNode& node)
{
    QAccessible::State state;
    state.focusable = node.role != AccessibleRole::Label && !node.states.disabled;
    state.focused = node.states.focused;
    state.disabled = node.states.disabled;
    state.pressed = node.states.pressed;
    state.checkable = node.role == AccessibleRole::CheckBox || node.role == AccessibleRole::RadioButton;
    state.checked = node.states.checked;
    state.hasPopup = node.action == AccessibleAction::ShowMenu;
    return state;
}

AccessibleSkinnedWindow::AccessibleSkinnedWindow(QWidget* widget, AccessibleNodeSource* source)
    : QAccessibleWidget(widget, source->accessibleRole())
    , m_widget(widget)
    , m_source(source)
{ }

AccessibleTree AccessibleSkinnedWindow::tree() const
{
    // Returns an empty tree once the widget is destroyed, so the source is asked only while its
    // widget lives.
    return m_widget ? m_source->accessibleTree() : AccessibleTree();
}

AccessibleSkinnedWindow::~AccessibleSkinnedWindow()
{
    for (const auto& [key, id] : m_regions)
        QAccessible::deleteAccessibleInterface(id);
}

void AccessibleSkinnedWindow::install()
{
    // The static's initialiser runs once, so the factory is installed only once, however often
    // install is called.
    static const bool installed = [] {
        QAccessible::installFactory(createInterface);
        return true;
    }();
    (void)installed;
}

// The first request for a region creates and registers its interface; later requests return the
// same one through its id, and the destructor deletes those ids.
QAccessibleInterface* AccessibleSkinnedWindow::regionInterface(const RegionRef& ref) const
{
    const auto key = keyOf(ref);
    const auto it = m_regions.find(key);
    if (it != m_regions.end())
        return QAccessible::accessibleInterface(it->second);
    auto* region = new AccessibleRegion(m_widget.data(), m_source, ref);
    m_regions[key] = QAccessible::registerAccessibleInterface(region);
    return region;
}

QAccessibleInterface* AccessibleSkinnedWindow::interfaceOf(const AccessibleNode& node) const
{
    if (node.ref.layout == RegionLayout::Control) {
        // Controls are real child widgets, reached by index through the source, and answer with
        // Qt's own interface. The result is nullptr when the widget or the control is gone.
        QWidget* control = m_widget ? m_source->controlWidget(node.ref.index) : nullptr;
        return control != nullptr ? QAccessible::queryAccessibleInterface(control) : nullptr;
    }
    return regionInterface(node.ref);
}

int AccessibleSkinnedWindow::childCount() const
{
    return static_cast<int>(tree().size());
}

QAccessibleInterface* AccessibleSkinnedWindow::child(int index) const
{
    // The tree is taken once per call, so the index check and the node come from the same
    // snapshot.
    const AccessibleTree nodes = tree();
    if (index < 0 || static_cast<size_t>(index) >= nodes.size())
        return nullptr;
    return interfaceOf(nodes[static_cast<size_t>(index)]);
}

int AccessibleSkinnedWindow::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == nullptr)
        return -1;
    const AccessibleTree nodes = tree();
    for (size_t i = 0; i < nodes.size(); ++i)
        if (interfaceOf(nodes[i]) == child)
            return static_cast<int>(i);
    return -1;
}

QAccessibleInterface* AccessibleSkinnedWindow::childAt(int x, int y) const
{
    if (!m_widget)
        return nullptr;
    const QPoint at = m_widget->mapFromGlobal(QPoint(x, y));
    // Node rects are in the widget's coordinates. The first node in tree order that contains the
    // point wins, so overlapping nodes resolve to the earlier one.
    for (const AccessibleNode& node : tree())
        if (QRect(node.rect.x, node.rect.y, node.rect.width, node.rect.height).contains(at))
            return interfaceOf(node);
    return nullptr;
}

QAccessibleInterface* AccessibleSkinnedWindow::focusChild() const
{
    // The first node marked focused, in tree order, is the focus child.
    for (const AccessibleNode& node : tree())
        if (node.states.focused)
            return interfaceOf(node);
    return nullptr;
}

AccessibleRegion::AccessibleRegion(QWidget* widget, AccessibleNodeSource* source, const RegionRef& ref)
    : m_widget(widget)
    , m_source(source)
    , m_ref(ref)
{ }

bool AccessibleRegion::isValid() const
{
    return !m_widget.isNull();
}

QWindow* AccessibleRegion::window() const
{
    return m_widget ? m_widget->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleRegion::parent() const
{
    return m_widget ? QAccessible::queryAccessibleInterface(m_widget.data()) : nullptr;
}

AccessibleNode AccessibleRegion::node() const
{
    // A region whose node has left the tree, or whose widget is gone, gets a node with only its
    // reference set, marked disabled and with no action. It then has an empty name and offers no
    // actions.
    if (m_widget)
        for (AccessibleNode& node : m_source->accessibleTree())
            if (node.ref == m_ref)
                return std::move(node);
    AccessibleNode gone;
    gone.ref = m_ref;
    gone.states.disabled = true;
    gone.action = AccessibleAction::None;
    return gone;
}

QString AccessibleRegion::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return QString::fromStdString(node().name);
    return {};
}

QRect AccessibleRegion::rect() const
{
    if (!m_widget)
        return {};
    const PixelRect r = node().rect;
    // Mapped from the widget's coordinates to the screen's, the reverse of the mapping in childAt.
    return {m_widget->mapToGlobal(QPoint(r.x, r.y)), QSize(r.width, r.height)};
}

QAccessible::Role AccessibleRegion::role() const
{
    switch (node().role) {
    case AccessibleRole::PushButton:
        return QAccessible::PushButton;
    case AccessibleRole::RadioButton:
        return QAccessible::RadioButton;
    case AccessibleRole::CheckBox:
        return QAccessible::CheckBox;
    case AccessibleRole::Label:
        return QAccessible::StaticText;
    case AccessibleRole::List:
        return QAccessible::List;
    case AccessibleRole::EditableText:
        return QAccessible::EditableText;
    case AccessibleRole::Menu:
        return QAccessible::PopupMenu;
    case AccessibleRole::MenuItem:
        return QAccessible::MenuItem;
    case AccessibleRole::Dialog:
        return QAccessible::Dialog;
    }
    // Any value outside the listed roles gives NoRole.
    return QAccessible::NoRole;
}

QAccessible::State AccessibleRegion::state() const
{
    QAccessible::State state = accessibleState(node());
    // Reported invisible when the widget is gone or not shown, whatever the node says.
    if (!m_widget || !m_widget->isVisible())
        state.invisible = true;
    return state;
}

void* AccessibleRegion::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList AccessibleRegion::actionNames() const
{
    const AccessibleNode n = node();
    QStringList names;
    // The node's own action, if it has one, comes first, followed by SetFocus for any enabled node
    // that is not a label. An enabled push button, for example, offers Press and SetFocus.
    switch (n.action) {
    case AccessibleAction::None:
        break;
    case AccessibleAction::Press:
        names << pressAction();
        break;
    case AccessibleAction::Toggle:
        names << toggleAction();
        break;
    case AccessibleAction::ShowMenu:
        names << showMenuAction();
        break;
    }
    if (n.role != AccessibleRole::Label && !n.states.disabled)
        names << setFocusAction();
    return names;
}

void AccessibleRegion::doAction(const QString& actionName)
{
    if (!m_widget)
        return;
    // The source handles SetFocus at once. The node's other action is passed to activateLater only
    // if the node offers it now.
    if (actionName == setFocusAction()) {
        m_source->focusRegion(m_ref);
        return;
    }
    if (actionNames().contains(actionName))
        m_source->activateLater(m_ref);
}

QStringList AccessibleRegion::keyBindingsForAction(const QString& actionName) const
{
    // Space is given for the node's own action; SetFocus and unknown names have no key.
    if (actionName == setFocusAction() || !actionNames().contains(actionName))
        return {};
    return {QStringLiteral("Space")};
}

} // namespace z3
