/*
 * Exposes the main window to assistive technology as a flat list of children taken from
 * MainWindow::accessibleTree, which is rebuilt on each query. Nodes whose layout is Control map to
 * the real widgets' own interfaces through controlWidget. Every other node gets an
 * AccessibleRegion, created once per (layout, index) key and registered with QAccessible so it
 * keeps one id across queries. A region holds only the window and its reference and looks its node
 * up again on every call, so its name, role, states and rectangle follow the page now shown.
 * install registers the factory that has QAccessible build an AccessibleMainWindow for a
 * MainWindow.
 */
#include "ui/main/AccessibleMainWindow.h"

#include "ui/main/MainWindow.h"

#include <QWindow>

namespace z3 {
namespace {

// The layout is part of the key, so regions of different layouts with the same index stay apart.
std::pair<int, int32_t> keyOf(const RegionRef& ref)
{
    return {static_cast<int>(ref.layout), ref.index};
}

// Returns non-null only for a MainWindow; for any other object it returns null and QAccessible
// looks elsewhere.
QAccessibleInterface* createInterface(const QString&, QObject* object)
{
    if (auto* window = qobject_cast<MainWindow*>(object))
        return new AccessibleMainWindow(window);
    return nullptr;
}

} // namespace

QAccessible::State accessibleState(const AccessibleNode& node)
{
    QAccessible::State state;
    // Labels and disabled nodes cannot take focus. Only check boxes and radio buttons are
    // checkable. hasPopup marks nodes whose action shows a menu.
    state.focusable = node.role != AccessibleRole::Label && !node.states.disabled;
    state.focused = node.states.focused;
    state.disabled = node.states.disabled;
    state.pressed = node.states.pressed;
    state.checkable = node.role == AccessibleRole::CheckBox || node.role == AccessibleRole::RadioButton;
    state.checked = node.states.checked;
    state.hasPopup = node.action == AccessibleAction::ShowMenu;
    return state;
}

AccessibleMainWindow::AccessibleMainWindow(MainWindow* window)
    : QAccessibleWidget(window, QAccessible::Window)
    , m_window(window)
{ }

AccessibleMainWindow::~AccessibleMainWindow()
{
    // Registered interfaces belong to QAccessible, so each region is released through it by its
    // id.
    for (const auto& [key, id] : m_regions)
        QAccessible::deleteAccessibleInterface(id);
}

void AccessibleMainWindow::install()
{
    // The function-local static runs the lambda once, so repeated install calls register the
    // factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(createInterface);
        return true;
    }();
    (void)installed;
}

QAccessibleInterface* AccessibleMainWindow::regionInterface(const RegionRef& ref) const
{
    const auto key = keyOf(ref);
    const auto it = m_regions.find(key);
    // A region seen before is found by its id, so callers get the same interface each time and can
    // compare pointers.
    if (it != m_regions.end())
        return QAccessible::accessibleInterface(it->second);
    auto* region = new AccessibleRegion(m_window.data(), ref);
    m_regions[key] = QAccessible::registerAccessibleInterface(region);
    return region;
}

QAccessibleInterface* AccessibleMainWindow::interfaceOf(const AccessibleNode& node) const
{
    if (node.ref.layout == RegionLayout::Control) {
        // Null when the window is gone or the control has no widget, for instance when the shown
        // page is not the macro page.
        QWidget* control = m_window ? m_window->controlWidget(node.ref.index) : nullptr;
        return control != nullptr ? QAccessible::queryAccessibleInterface(control) : nullptr;
    }
    return regionInterface(node.ref);
}

int AccessibleMainWindow::childCount() const
{
    return m_window ? static_cast<int>(m_window->accessibleTree().size()) : 0;
}

QAccessibleInterface* AccessibleMainWindow::child(int index) const
{
    if (!m_window || index < 0)
        return nullptr;
    // A copy of the tree, so the index is checked against the same tree it reads from.
    const AccessibleTree tree = m_window->accessibleTree();
    if (static_cast<size_t>(index) >= tree.size())
        return nullptr;
    return interfaceOf(tree[static_cast<size_t>(index)]);
}

int AccessibleMainWindow::indexOfChild(const QAccessibleInterface* child) const
{
    if (!m_window || child == nullptr)
        return -1;
    const AccessibleTree tree = m_window->accessibleTree();
    // A linear search comparing interfaces. It finds a region because regionInterface hands out
    // one interface per key.
    for (size_t i = 0; i < tree.size(); ++i)
        if (interfaceOf(tree[i]) == child)
            return static_cast<int>(i);
    return -1;
}

QAccessibleInterface* AccessibleMainWindow::childAt(int x, int y) const
{
    if (!m_window)
        return nullptr;
    // x and y are screen coordinates but node rectangles are in window coordinates. The first node
    // that contains the point wins.
    const QPoint at = m_window->mapFromGlobal(QPoint(x, y));
    for (const AccessibleNode& node : m_window->accessibleTree())
        if (QRect(node.rect.x, node.rect.y, node.rect.width, node.rect.height).contains(at))
            return interfaceOf(node);
    return nullptr;
}

QAccessibleInterface* AccessibleMainWindow::focusChild() const
{
    if (!m_window)
        return nullptr;
    // The focus comes from the presenter, not from Qt. It is null when the focused reference is
    // not in the current tree.
    const auto& focus = m_window->presenter().focus();
    if (!focus)
        return nullptr;
    for (const AccessibleNode& node : m_window->accessibleTree())
        if (node.ref == *focus)
            return interfaceOf(node);
    return nullptr;
}

AccessibleRegion::AccessibleRegion(MainWindow* window, const RegionRef& ref)
    : m_window(window)
    , m_ref(ref)
{ }

bool AccessibleRegion::isValid() const
{
    return !m_window.isNull();
}

QWindow* AccessibleRegion::window() const
{
    return m_window ? m_window->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleRegion::parent() const
{
    return m_window ? QAccessible::queryAccessibleInterface(m_window.data()) : nullptr;
}

AccessibleNode AccessibleRegion::node() const
{
    // Moves the node out of the temporary tree; that tree lives until the loop ends.
    if (m_window)
        for (AccessibleNode& node : m_window->accessibleTree())
            if (node.ref == m_ref)
                return std::move(node);
    // For a region that is no longer shown: the same reference, disabled and with no action, so
    // state reports it disabled and actionNames offers nothing.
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
    if (!m_window)
        return {};
    const PixelRect r = node().rect;
    // The node's rectangle is in window coordinates and Qt expects screen coordinates, so the
    // top-left corner is mapped and the size is kept.
    return {m_window->mapToGlobal(QPoint(r.x, r.y)), QSize(r.width, r.height)};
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
    return QAccessible::NoRole;
}

QAccessible::State AccessibleRegion::state() const
{
    QAccessible::State state = accessibleState(node());
    // While the window is missing or hidden, every region reads as invisible.
    if (!m_window || !m_window->isVisible())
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
    // SetFocus is offered on the same terms that make a node focusable in accessibleState.
    if (n.role != AccessibleRole::Label && !n.states.disabled)
        names << setFocusAction();
    return names;
}

void AccessibleRegion::doAction(const QString& actionName)
{
    if (!m_window)
        return;
    // Focus moves at once; only the other actions are queued.
    if (actionName == setFocusAction()) {
        m_window->focusRegion(m_ref);
        return;
    }
    // A name is run only when the node offers it now, so a stale name after a page change does
    // nothing.
    if (actionNames().contains(actionName))
        m_window->activateRegionLater(m_ref);
}

QStringList AccessibleRegion::keyBindingsForAction(const QString& actionName) const
{
    // Space for the node's own action; no binding for SetFocus or for an unknown name.
    if (actionName == setFocusAction() || !actionNames().contains(actionName))
        return {};
    return {QStringLiteral("Space")};
}

} // namespace z3
