/*
 * Builds the event list's context menu in each language and checks three levels of it. These are
 * the four top entries, the three buttons under "insert after", and press and release under the
 * middle button. The labels follow the language, and the Chinese ones keep their trailing blanks.
 * The ids in the actions' data decode to the same commands in both languages. texts reads a menu's
 * action labels in order, and submenu follows the action at an index down to its menu.
 */
#include "ui/macro/EventListMenu.h"

#include <QMenu>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace z3 {
namespace {

QStringList texts(const QMenu& menu)
{
    QStringList out;
    for (const QAction* action : menu.actions())
        out << action->text();
    return out;
}

QMenu& submenu(const QMenu& menu, int index)
{
    QMenu* sub = menu.actions().at(index)->menu();
    // Records a failure naming the index when that action has no submenu.
    EXPECT_NE(sub, nullptr) << index;
    return *sub;
}

// The menu speaks the given language; its commands are the same in both.
TEST(EventListMenuTest, EntriesInTheGivenLanguageCarryTheSameCommands)
{
    struct Case {
        Language language;
        QStringList top;
        QStringList buttons;
        QStringList directions;
    };
    const Case cases[] = {
        {Language::Chinese,
            {QStringLiteral("选项前添加    "), QStringLiteral("选项后添加 "), QStringLiteral("修改延迟"),
                QStringLiteral("删除此项")},
            {QStringLiteral("左键   "), QStringLiteral("右键"), QStringLiteral("中键")},
            {QStringLiteral("按下  "), QStringLiteral("释放")}},
        {Language::English,
            {QStringLiteral("Insert Before"), QStringLiteral("Insert After"), QStringLiteral("Edit Delay"),
                QStringLiteral("Delete")},
            {QStringLiteral("Left Button"), QStringLiteral("Right Button"), QStringLiteral("Middle Button")},
            {QStringLiteral("Press"), QStringLiteral("Release")}},
    };
    for (const auto& c : cases) {
        // Made with no parent, so the unique_ptr deletes it; the handler drops every command.
        const std::unique_ptr<QMenu> menu(createEventListMenu(nullptr, c.language, [](EventListCommand) {}));
        EXPECT_EQ(texts(*menu), c.top);
        const QMenu& after = submenu(*menu, 1);
        EXPECT_EQ(texts(after), c.buttons);
        const QMenu& middle = submenu(after, 2);
        EXPECT_EQ(texts(middle), c.directions);
        // Action 1 of the middle-button submenu is "release"; its id decodes to the
        // insert-middle-release-after command, and top action 3 to Delete.
        const auto command = eventListCommandFromId(middle.actions().at(1)->data().toInt());
        EXPECT_EQ(command, EventListCommand::InsertMiddleReleaseAfter);
        EXPECT_EQ(eventListCommandFromId(menu->actions().at(3)->data().toInt()), EventListCommand::Delete);
    }
}

} // namespace
} // namespace z3
