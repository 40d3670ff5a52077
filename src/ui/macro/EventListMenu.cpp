#include "ui/macro/EventListMenu.h"

#include "core/macro/EventList.h"
#include "ui/popups/OwnerDrawnMenuStyle.h"

#include <QMenu>

namespace z3 {
namespace {

// The menu's texts, trailing blanks included, as the user knows them.
const QString kInsertBefore = QStringLiteral("选项前添加    ");
const QString kInsertAfter = QStringLiteral("选项后添加 ");
const QString kButtons[] = {QStringLiteral("左键   "), QStringLiteral("右键"), QStringLiteral("中键")};
const QString kPress = QStringLiteral("按下  ");
const QString kRelease = QStringLiteral("释放");
const QString kEditPause = QStringLiteral("修改延迟");
const QString kDelete = QStringLiteral("删除此项");

void addCommand(QMenu& menu, const QString& text, int command)
{
    menu.addAction(text)->setData(command);
}

// Left, right, middle button, each with press then release: the commands
// from `first` on follow that order.
void addButtonSubmenus(QMenu& menu, const QString& title, int first)
{
    QMenu* sub = menu.addMenu(title);
    applyOwnerDrawnMenuStyle(*sub);
    int command = first;
    for (const QString& button : kButtons) {
        QMenu* buttonMenu = sub->addMenu(button);
        applyOwnerDrawnMenuStyle(*buttonMenu);
        addCommand(*buttonMenu, kPress, command++);
        addCommand(*buttonMenu, kRelease, command++);
    }
}

} // namespace

QMenu* createEventListMenu(QWidget* parent, std::function<void(int command)> onCommand)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("eventListMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    applyOwnerDrawnMenuStyle(*menu);
    addButtonSubmenus(*menu, kInsertBefore, EventListCommand::InsertBeforeFirst);
    addButtonSubmenus(*menu, kInsertAfter, EventListCommand::InsertAfterFirst);
    addCommand(*menu, kEditPause, EventListCommand::EditPause);
    addCommand(*menu, kDelete, EventListCommand::Delete);
    // Submenus pass their chosen actions up to the top menu's signal.
    QObject::connect(menu, &QMenu::triggered, menu, [onCommand = std::move(onCommand)](QAction* action) {
        bool ok = false;
        const int command = action->data().toInt(&ok);
        if (ok)
            onCommand(command);
    });
    return menu;
}

} // namespace z3
