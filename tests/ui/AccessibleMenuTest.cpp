// The tray menu and the system menu as assistive technology reaches them:
// from the application's accessible root while open, items named as drawn,
// the notices switch as a checked state, and actions that do what a click
// does.
#include "ui/common/AccessibleMenu.h"

#include "ui/macro/EventListMenu.h"
#include "ui/tray/Tray.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace z3 {
namespace {

// Each case pairs the text as set with the accessible name: trailing blanks go, a '&' mark is
// removed, "&&" becomes one '&', and a tab with the shortcut after it is cut off.
TEST(AccessibleMenuName, IsTheDrawnLabelWithoutMarksAndTrailingBlanks)
{
    const struct {
        const char16_t* text;
        const char16_t* name;
    } cases[] = {
        {u"显示界面   ", u"显示界面"},
        {u"关闭(&C)\tAlt+F4", u"关闭(C)"},
        {u"&About ORV_Vantor...", u"About ORV_Vantor..."},
        {u"A && B ", u"A & B"},
        {u"  ", u""},
    };
    // On failure the input text is printed, so the failing case can be found.
    for (const auto& c : cases)
        EXPECT_EQ(menuItemName(QString::fromStdU16String(c.text)), QString::fromStdU16String(c.name))
            << QString::fromStdU16String(c.text).toStdString();
}

// One line per item of a menu's interface: "role|name|states", the states
// being c(hecked), d(isabled), f(ocused).
QStringList describe(QAccessibleInterface& menu)
{
    QStringList lines;
    // Walks only direct children, so items of submenus never appear in the lines.
    for (int i = 0; i < menu.childCount(); ++i) {
        QAccessibleInterface* item = menu.child(i);
        const QAccessible::State s = item->state();
        QString states;
        states += s.checked ? QStringLiteral("c") : QString();
        states += s.disabled ? QStringLiteral("d") : QString();
        states += s.focused ? QStringLiteral("f") : QString();
        const QString role
            = item->role() == QAccessible::MenuItem ? QStringLiteral("item") : QStringLiteral("separator");
        lines << role + QLatin1Char('|') + item->text(QAccessible::Name) + QLatin1Char('|') + states;
    }
    return lines;
}

// The application's accessible children that stand for open menus.
QList<QAccessibleInterface*> openMenus()
{
    QList<QAccessibleInterface*> menus;
    QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
    // With no accessible interface for the application the list stays empty.
    for (int i = 0; app != nullptr && i < app->childCount(); ++i)
        if (QAccessibleInterface* child = app->child(i); child->role() == QAccessible::PopupMenu)
            menus << child;
    return menus;
}

QAccessibleInterface* itemNamed(QAccessibleInterface& menu, const QString& name)
{
    // An exact match on the accessible name; the first match wins, nullptr when none.
    for (int i = 0; i < menu.childCount(); ++i)
        if (menu.child(i)->text(QAccessible::Name) == name)
            return menu.child(i);
    return nullptr;
}

class AccessibleMenuTest : public ::testing::Test {
protected:
    // The toggle's getter and setter work on noticesOn, so the item's checked state follows that
    // field and a toggle action shows up in it.
    AccessibleMenuTest()
    {
        window.resize(200, 100);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        tray.addToggle(
            {"变更通知", "变更通知 √", [this] { return noticesOn; }, [this](bool on) { noticesOn = on; }});
    }
    // Hides both menus so one left open by a failed check is not counted by openMenus in the next
    // test.
    ~AccessibleMenuTest() override
    {
        tray.trayMenu().hide();
        tray.systemMenu().menu().hide();
    }

    // Opens `menu` and returns its interface as the application lists it.
    QAccessibleInterface* open(QMenu& menu, const std::function<void()>& show)
    {
        // Any count of open popups other than one records a failure and yields nullptr, which each
        // test stops on with ASSERT_NE.
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
        const auto menus = openMenus();
        EXPECT_EQ(menus.size(), 1);
        if (menus.size() != 1)
            return nullptr;
        // The single open popup must wrap this very QMenu, not another one.
        EXPECT_EQ(menus[0]->object(), &menu);
        return menus[0];
    }

    QWidget window;
    int restores = 0;
    bool noticesOn = true;
    // The first callback counts restores and shows the window normally; the second does nothing.
    Tray tray{window,
        {[this] {
             ++restores;
             window.showNormal();
         },
            [] {}}};
};

TEST_F(AccessibleMenuTest, TheOpenTrayMenuIsListedWithNamedItemsAndTheSwitchState)
{
    // Before any menu is shown the application lists no popup.
    EXPECT_TRUE(openMenus().isEmpty());
    tray.hideToTray();
    QAccessibleInterface* menu
        = open(tray.trayMenu(), [this] { tray.onActivated(TrayIcon::Activation::Context, {}); });
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(describe(*menu), (QStringList{"item|显示界面|", "item|变更通知|c", "item|退出驱动|"}));
    // Parent and index lookups must agree with child lookups, since assistive technology walks the
    // tree both ways.
    EXPECT_EQ(menu->child(1)->parent(), menu);
    EXPECT_EQ(menu->indexOfChild(menu->child(2)), 2);

    // The item under the pointer is the focused one, where it is drawn.
    QAction* exit = tray.trayMenu().actions().last();
    const QRect drawn = tray.trayMenu().actionGeometry(exit);
    QTest::mouseMove(&tray.trayMenu(), drawn.center());
    // Only the item under the pointer, the last one, carries the focused state.
    EXPECT_EQ(describe(*menu).last(), QStringLiteral("item|退出驱动|f"));
    // The item's rectangle is in screen coordinates: the action's geometry moved by the menu's own
    // position.
    EXPECT_EQ(menu->child(2)->rect(), QRect(tray.trayMenu().mapToGlobal(drawn.topLeft()), drawn.size()));

    tray.trayMenu().hide();
    EXPECT_TRUE(openMenus().isEmpty());

    // Switched off, the next opening shows it unchecked under the same name.
    noticesOn = false;
    menu = open(tray.trayMenu(), [this] { tray.onActivated(TrayIcon::Activation::Context, {}); });
    ASSERT_NE(menu, nullptr);
    // Only the checked flag is gone; the name stays the same.
    EXPECT_EQ(describe(*menu)[1], QStringLiteral("item|变更通知|"));
}

TEST_F(AccessibleMenuTest, ItemActionsCloseTheMenuThenDoWhatAClickDoes)
{
    tray.hideToTray();
    const auto openTray = [this] { tray.onActivated(TrayIcon::Activation::Context, {}); };

    QAccessibleInterface* menu = open(tray.trayMenu(), openTray);
    ASSERT_NE(menu, nullptr);
    QAccessibleActionInterface* toggle = itemNamed(*menu, QStringLiteral("变更通知"))->actionInterface();
    ASSERT_NE(toggle, nullptr);
    // A checkable item offers the toggle action alone.
    ASSERT_EQ(toggle->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
    toggle->doAction(QAccessibleActionInterface::toggleAction());
    // Right after doAction the setter has not run yet; it runs only once the event loop turns.
    EXPECT_TRUE(noticesOn) << "ran inside the assistive technology's call";
    // The wait and the extra pass let the deferred close and the toggle run, after which the menu
    // is hidden and the setter has turned notices off.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(tray.trayMenu().isVisible());
    EXPECT_FALSE(noticesOn);

    menu = open(tray.trayMenu(), openTray);
    ASSERT_NE(menu, nullptr);
    QAccessibleActionInterface* show = itemNamed(*menu, QStringLiteral("显示界面"))->actionInterface();
    ASSERT_EQ(show->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    show->doAction(QAccessibleActionInterface::pressAction());
    // The checks come after two event-loop passes, since the press is not carried out inside
    // doAction.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(tray.trayMenu().isVisible());
    // The press restored the window once through the first callback, and the tray icon went away.
    EXPECT_EQ(restores, 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(tray.iconShown());
}

TEST_F(AccessibleMenuTest, TheSystemMenuOffersWhatTheWindowsStateAllows)
{
    QMenu& system = tray.systemMenu().menu();
    // Opened at the window's top-left corner in screen coordinates.
    QAccessibleInterface* menu = open(system, [this] { tray.showSystemMenu(window.mapToGlobal(QPoint())); });
    ASSERT_NE(menu, nullptr);
    // With the window in its normal state, restore is disabled; the separator has an empty name
    // and no states.
    EXPECT_EQ(describe(*menu),
        (QStringList{"item|还原(R)|d", "item|最小化(N)|", "item|关闭(C)|", "separator||",
            "item|About ORV_Vantor...|"}));
    // The disabled restore item offers no action at all.
    EXPECT_TRUE(itemNamed(*menu, QStringLiteral("还原(R)"))->actionInterface()->actionNames().isEmpty());
    EXPECT_TRUE(menu->child(3)->actionInterface()->actionNames().isEmpty()) << "a separator does nothing";

    itemNamed(*menu, QStringLiteral("最小化(N)"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Minimising closes the menu and minimises the window without showing the tray icon.
    EXPECT_FALSE(system.isVisible());
    EXPECT_TRUE(window.isMinimized());
    EXPECT_FALSE(tray.iconShown());
}

// The open menu that has an item named `name`.
QAccessibleInterface* menuWithItem(const QString& name)
{
    // Searches every open popup, so with a chain of submenus open it finds whichever level holds
    // the name.
    for (QAccessibleInterface* menu : openMenus())
        if (itemNamed(*menu, name) != nullptr)
            return menu;
    return nullptr;
}

// The event list's context menu: its submenus open through their items'
// actions, and a command two levels down reaches the menu's handler and
// closes (and so deletes) the menus made for this one use.
TEST(AccessibleMenuChain, SubmenusOpenAndTheirCommandsReachTheContextMenu)
{
    QWidget list;
    std::vector<EventListCommand> chosen;
    // The QPointer goes null when the menu is deleted, which is how the test sees it closed.
    QPointer<QMenu> menu
        = createEventListMenu(&list, Language::Chinese, [&](EventListCommand c) { chosen.push_back(c); });
    menu->popup(QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    ASSERT_EQ(openMenus().size(), 1);
    // The context menu hangs directly under the application's accessible root.
    EXPECT_EQ(openMenus()[0]->parent(), QAccessible::queryAccessibleInterface(qApp));

    const QString path[] = {QStringLiteral("选项后添加"), QStringLiteral("中键"), QStringLiteral("释放")};
    // Only the first two names are opened: each opens the submenu that holds the next name, and
    // the last name is pressed after the loop.
    for (size_t step = 0; step + 1 < std::size(path); ++step) {
        QAccessibleInterface* menuOfStep = menuWithItem(path[step]);
        ASSERT_NE(menuOfStep, nullptr) << path[step].toStdString();
        QAccessibleInterface* item = itemNamed(*menuOfStep, path[step]);
        EXPECT_TRUE(item->state().hasPopup);
        // The test then polls until the next name turns up in some open menu.
        item->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        EXPECT_TRUE(QTest::qWaitFor([&] { return menuWithItem(path[step + 1]) != nullptr; }))
            << path[step].toStdString() << " opened no submenu";
    }
    QAccessibleInterface* release = menuWithItem(path[2]);
    ASSERT_NE(release, nullptr);
    itemNamed(*release, path[2])->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Pressing the deepest item must close the whole chain and delete the top menu, which nulls
    // the QPointer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isNull(); })) << "the menu was not closed";
    EXPECT_TRUE(openMenus().isEmpty());
    // Exactly one command reached the handler: the middle-button release after the item.
    EXPECT_EQ(chosen, std::vector<EventListCommand>{EventListCommand::InsertMiddleReleaseAfter});
}

} // namespace
} // namespace z3
