#include "ui/macro/EventListMenu.h"

#include "core/macro/EventList.h"
#include "core/text/UserTexts.h"
#include "platform/text/QtText.h"
#include "ui/popups/OwnerDrawnMenuStyle.h"

#include <QMenu>

namespace z3 {
namespace {

constexpr std::string_view kButtons[] = {text::kLeftButton, text::kRightButton, text::kMiddleButton};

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
    for (const std::string_view button : kButtons) {
        QMenu* buttonMenu = sub->addMenu(qText(button));
        applyOwnerDrawnMenuStyle(*buttonMenu);
        addCommand(*buttonMenu, qText(text::kPress), command++);
        addCommand(*buttonMenu, qText(text::kRelease), command++);
    }
}

} // namespace

QMenu* createEventListMenu(QWidget* parent, std::function<void(int command)> onCommand)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("eventListMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    applyOwnerDrawnMenuStyle(*menu);
    addButtonSubmenus(*menu, qText(text::kInsertBefore), EventListCommand::InsertBeforeFirst);
    addButtonSubmenus(*menu, qText(text::kInsertAfter), EventListCommand::InsertAfterFirst);
    addCommand(*menu, qText(text::kEditPause), EventListCommand::EditPause);
    addCommand(*menu, qText(text::kDeleteStep), EventListCommand::Delete);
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
