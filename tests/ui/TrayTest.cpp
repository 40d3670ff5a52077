// The tray and the system menu against a plain stand-in window: the state
// changes of hide, show and exit, and the system commands.
#include "ui/tray/Tray.h"

#include "core/menu/SystemCommand.h"
#include "core/text/UserTexts.h"
#include "ui/tray/AboutBox.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace z3 {
namespace {

class TrayTest : public ::testing::Test {
protected:
    TrayTest()
    {
        window.resize(200, 100);
        window.show();
        // The window is waited for until it is exposed, so the hide checks start from a window
        // that is really visible.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Looks up a tray menu entry by its exact text, trailing spaces included, and returns null
    // when none matches so callers can assert on it.
    QAction* trayAction(const QString& text)
    {
        for (QAction* action : tray.trayMenu().actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }

    // The tray's commands run queued, after the menu has closed.
    static void settle() { QCoreApplication::processEvents(); }

    QWidget window;
    int restores = 0;
    int closes = 0;
    // The tray is declared after the window and the counters, so both exist before its lambdas,
    // which capture this, can run.
    Tray tray{window,
        {[this] {
             ++restores;
             window.show();
         },
            [this] { ++closes; }}};
};

TEST_F(TrayTest, TheTrayMenuHoldsShowAndExitInThatOrder)
{
    const auto actions = tray.trayMenu().actions();
    ASSERT_EQ(actions.size(), 2);
    // The show entry's text ends in three spaces, and the comparison keeps them.
    EXPECT_EQ(actions[0]->text(), QStringLiteral("显示界面   "));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("退出驱动"));
}

TEST_F(TrayTest, HideAddsTheIconAndDoubleClickBringsTheWindowBack)
{
    // No icon is made before the first hide: making one asks the desktop
    // for a tray host, a cost the launch of a shown window does not pay.
    EXPECT_TRUE(tray.findChildren<QSystemTrayIcon*>().isEmpty());
    // The first hide creates exactly one tray icon as a child of the tray and hides the window.
    tray.hideToTray();
    EXPECT_EQ(tray.findChildren<QSystemTrayIcon*>().size(), 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(tray.iconShown());
    EXPECT_TRUE(tray.icon().isVisible());
    EXPECT_EQ(tray.icon().toolTip(), QStringLiteral("Zerrat Z3游戏鼠标"));
    EXPECT_FALSE(tray.icon().icon().isNull());

    tray.onActivated(QSystemTrayIcon::Trigger); // a single click does nothing
    EXPECT_TRUE(tray.iconShown());
    EXPECT_EQ(restores, 0);

    // A double click runs the restore action once and takes the icon away again.
    tray.onActivated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(restores, 1);
    EXPECT_FALSE(tray.iconShown());
    EXPECT_FALSE(tray.icon().isVisible());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(TrayTest, MenuCommandsShowOrCloseAfterTheMenuHasGone)
{
    // Each case starts from a freshly hidden window with the menu open. It triggers one entry and
    // gives the expected counters and whether the icon is still shown afterwards.
    const struct {
        const char16_t* text;
        int restores;
        int closes;
        bool iconAfter;
    } cases[] = {
        {u"显示界面   ", 1, 0, false},
        {u"退出驱动", 0, 1, true}, // the close sequence itself removes the icon
    };
    for (const auto& c : cases) {
        restores = closes = 0;
        // The icon is removed before hiding so every case starts from the same state, whatever the
        // previous case left.
        tray.removeTrayIcon();
        tray.hideToTray();
        tray.onActivated(QSystemTrayIcon::Context);
        EXPECT_TRUE(tray.trayMenu().isVisible());
        QAction* action = trayAction(QString::fromStdU16String(c.text));
        ASSERT_NE(action, nullptr);
        action->trigger();
        // Triggering only queues the command. It runs after the menu is hidden and the event queue
        // is processed.
        EXPECT_EQ(restores + closes, 0) << "ran before the menu closed";
        tray.trayMenu().hide();
        settle();
        EXPECT_EQ(restores, c.restores);
        EXPECT_EQ(closes, c.closes);
        // The close action here only counts, so after exit the icon stays shown.
        EXPECT_EQ(tray.iconShown(), c.iconAfter);
    }
}

TEST_F(TrayTest, OnlyTheLeftButtonChoosesAMenuItem)
{
    tray.hideToTray();
    tray.onActivated(QSystemTrayIcon::Context);
    QMenu& menu = tray.trayMenu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    // The exit entry's centre is taken from the open menu, so the clicks hit it whatever the font
    // and layout.
    const QPoint exitItem = menu.actionGeometry(trayAction(QStringLiteral("退出驱动"))).center();
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseMove(&menu, exitItem);
        QTest::mouseClick(&menu, button, {}, exitItem);
        settle();
        EXPECT_EQ(closes, 0) << button;
    }
    // A right or middle click may dismiss the menu without choosing anything, so it is reopened
    // before the left click.
    if (!menu.isVisible())
        tray.onActivated(QSystemTrayIcon::Context);
    QTest::mouseMove(&menu, exitItem);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, exitItem);
    settle();
    EXPECT_EQ(closes, 1);
}

TEST_F(TrayTest, RepeatedHideAndShowKeepOneConsistentState)
{
    // Three rounds check that hide and restore cycles neither pile up icons nor count a restore
    // twice.
    for (int round = 0; round < 3; ++round) {
        tray.hideToTray();
        tray.hideToTray(); // the window may be shown by a second start meanwhile
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(tray.icon().isVisible());
        tray.onActivated(QSystemTrayIcon::DoubleClick);
        tray.onActivated(QSystemTrayIcon::DoubleClick); // no icon: ignored
        EXPECT_EQ(restores, round + 1);
        EXPECT_FALSE(tray.icon().isVisible());
    }
}

TEST_F(TrayTest, RemovingTheIconWorksInEveryState)
{
    tray.removeTrayIcon(); // window shown, no icon
    EXPECT_FALSE(tray.icon().isVisible());
    tray.hideToTray();
    tray.onActivated(QSystemTrayIcon::Context);
    tray.removeTrayIcon(); // hidden, menu open: the mouse is removed
    EXPECT_FALSE(tray.icon().isVisible());
    EXPECT_FALSE(tray.trayMenu().isVisible());
    tray.onActivated(QSystemTrayIcon::Context); // a late click on a dead icon
    EXPECT_FALSE(tray.trayMenu().isVisible());
}

TEST_F(TrayTest, HidingWhileADialogIsOpenLeavesTheDialogToFinish)
{
    QDialog dialog(&window);
    dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Hiding the main window leaves its open child dialog visible. The dialog still finishes with
    // Accepted, and a double click brings the window back afterwards.
    tray.hideToTray();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(dialog.isVisible());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    tray.onActivated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(TrayTest, SystemMenuHasTheStandardEntriesThenAbout)
{
    QStringList texts;
    for (QAction* action : tray.systemMenu().menu().actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // Five entries: three standard commands, a separator, then About.
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts[3], QStringLiteral("-"));
    EXPECT_EQ(texts[4], QStringLiteral("&About ORV_Vantor..."));
    // The About entry's data holds system_command::kAbout.
    EXPECT_EQ(tray.systemMenu().menu().actions()[4]->data().toUInt(), system_command::kAbout);

    // showSystemMenu opens the menu with its top-left at the given point.
    tray.showSystemMenu(QPoint(10, 10));
    EXPECT_TRUE(tray.systemMenu().menu().isVisible());
    EXPECT_EQ(tray.systemMenu().menu().pos(), QPoint(10, 10));
    tray.systemMenu().menu().hide();
}

// Runs `command`, and closes whatever modal box it opens with `key`; returns
// the title of that box ("" when none opened).
QString runAndClose(SystemMenu& menu, uint32_t command, Qt::Key key)
{
    QString title;
    // The timer has zero delay, so it fires once runCommand's modal box runs its own event loop.
    // It then records the title and sends the key.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            title = modal->windowTitle();
            QTest::keyClick(modal, key);
        }
    });
    menu.runCommand(command);
    return title;
}

TEST_F(TrayTest, SystemCommandsOfTheAboutRangeOpenTheModalAboutBox)
{
    // The first, a middle and the last value of the range 0x0010 to 0x001F each open the About
    // box, and Escape closes it.
    for (const uint32_t command : {0x0010u, 0x0013u, 0x001Fu})
        EXPECT_EQ(runAndClose(tray.systemMenu(), command, Qt::Key_Escape), AboutBox::kTitle) << command;
    // Return closes the box as well.
    EXPECT_EQ(runAndClose(tray.systemMenu(), 0x0010u, Qt::Key_Return), AboutBox::kTitle);
    // 0x0020, one past the range, opens no box, so the title stays empty.
    EXPECT_EQ(runAndClose(tray.systemMenu(), 0x0020u, Qt::Key_Escape), QString());
    // None of these commands reaches the restore or close actions.
    EXPECT_EQ(restores + closes, 0);
}

TEST_F(TrayTest, MinimiseDoesNotHideToTheTrayCloseAndRestoreRunTheirActions)
{
    // Minimise only minimises the window: no tray icon appears.
    tray.systemMenu().runCommand(system_command::kMinimise);
    EXPECT_TRUE(window.isMinimized());
    EXPECT_FALSE(tray.iconShown());
    tray.systemMenu().runCommand(system_command::kRestore);
    EXPECT_EQ(restores, 1);
    tray.systemMenu().runCommand(system_command::kClose);
    EXPECT_EQ(closes, 1);
}

TEST(TrayAppProfilesTest, BothMenusOfferTheDialogWhenTheProgramHasIt)
{
    QWidget window;
    int opened = 0;
    // The third action opens the application profiles dialog. Supplying it adds the profiles entry
    // to both menus.
    Tray tray{window, {[] {}, [] {}, [&] { ++opened; }}};
    QStringList trayTexts;
    for (QAction* action : tray.trayMenu().actions())
        trayTexts << action->text();
    const QString entry = QStringLiteral("应用程序配置...");
    // The profiles entry sits between show and exit.
    EXPECT_EQ(trayTexts, (QStringList{QStringLiteral("显示界面   "), entry, QStringLiteral("退出驱动")}));

    // In the system menu after Close, so About stays the last entry.
    const auto system = tray.systemMenu().menu().actions();
    // Six entries now: the three standard commands, the profiles entry, a separator and About.
    ASSERT_EQ(system.size(), 6);
    EXPECT_EQ(system[3]->text(), entry);
    EXPECT_TRUE(system[4]->isSeparator());
    EXPECT_EQ(system[5]->data().toUInt(), system_command::kAbout);

    // Queued, as every menu command: it runs once the menu has closed.
    tray.trayMenu().actions()[1]->trigger();
    system[3]->trigger();
    // Neither trigger has run yet; a single round of event processing runs both.
    EXPECT_EQ(opened, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 2);
}

// Both menus and the tooltip speak the language they are given; the system
// menu's commands stay the same whatever the language.
TEST(TrayLanguageTest, MenusAndToolTipSpeakTheGivenLanguage)
{
    struct Case {
        Language language;
        QStringList tray;
        QStringList system;
        QString toolTip;
    };
    const Case cases[] = {
        {Language::Chinese,
            {QStringLiteral("显示界面   "), QStringLiteral("应用程序配置..."), QStringLiteral("退出驱动")},
            {QStringLiteral("还原(&R)"), QStringLiteral("最小化(&N)"), QStringLiteral("关闭(&C)\tAlt+F4"),
                QStringLiteral("应用程序配置..."), QString(), QStringLiteral("&About ORV_Vantor...")},
            QStringLiteral("Zerrat Z3游戏鼠标\n驱动运行中...")},
        {Language::English,
            {QStringLiteral("Show window"), QStringLiteral("Application Profiles..."),
                QStringLiteral("Exit")},
            {QStringLiteral("&Restore"), QStringLiteral("Mi&nimize"), QStringLiteral("&Close\tAlt+F4"),
                QStringLiteral("Application Profiles..."), QString(), QStringLiteral("&About ORV_Vantor...")},
            QStringLiteral("Zerrat Z3 Gaming Mouse\nDriver running...")},
    };
    for (const auto& c : cases) {
        QWidget window;
        // The fourth initialiser chooses the language of both menus and of the tooltip.
        Tray tray{window, {[] {}, [] {}, [] {}, c.language}};
        QStringList trayTexts;
        for (QAction* action : tray.trayMenu().actions())
            trayTexts << action->text();
        EXPECT_EQ(trayTexts, c.tray);
        QStringList systemTexts;
        for (QAction* action : tray.systemMenu().menu().actions())
            systemTexts << action->text();
        EXPECT_EQ(systemTexts, c.system);
        // The tooltip is the fixed title line, a newline, then the status line set here.
        tray.setStatusLine(text::in(c.language, text::kDriverRunning));
        EXPECT_EQ(tray.toolTip(), c.toolTip);
    }
}

} // namespace
} // namespace z3
