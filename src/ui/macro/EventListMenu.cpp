/*
 * Builds the event list's context menu. It has two submenus, insert before and insert after, each
 * with one submenu per mouse button holding a press item and a release item, followed by pause
 * editing and deletion. Every item stores its command's integer id as its data. One handler on the
 * top menu turns the chosen item's id back into a command and calls the caller's callback.
 */
#include "ui/macro/EventListMenu.h"

#include "core/macro/EventList.h"
#include "core/text/UserTexts.h"
#include "platform/text/QtText.h"
#include "ui/popups/OwnerDrawnMenuStyle.h"

#include <QMenu>

namespace z3 {
namespace {

using Command = EventListCommand;

// One submenu per button, each with its press and release command.
struct ButtonCommands {
    text::UserText button;
    Command press;
    Command release;
};

// The order of the entries is the order of the button submenus: left, right, middle.
constexpr ButtonCommands kInsertBefore[] = {
    {text::kLeftButton, Command::InsertLeftPressBefore, Command::InsertLeftReleaseBefore},
    {text::kRightButton, Command::InsertRightPressBefore, Command::InsertRightReleaseBefore},
    {text::kMiddleButton, Command::InsertMiddlePressBefore, Command::InsertMiddleReleaseBefore},
};
constexpr ButtonCommands kInsertAfter[] = {
    {text::kLeftButton, Command::InsertLeftPressAfter, Command::InsertLeftReleaseAfter},
    {text::kRightButton, Command::InsertRightPressAfter, Command::InsertRightReleaseAfter},
    {text::kMiddleButton, Command::InsertMiddlePressAfter, Command::InsertMiddleReleaseAfter},
};

// The enum is stored as an int in the action's QVariant data, and the triggered handler reads it
// back through eventListCommandFromId.
void addCommand(QMenu& menu, const QString& text, Command command)
{
    menu.addAction(text)->setData(static_cast<int>(command));
}

// The array reference fixes each call to exactly three button entries.
void addButtonSubmenus(
    QMenu& menu, Language language, const text::UserText& title, const ButtonCommands (&buttons)[3])
{
    QMenu* sub = menu.addMenu(qText(text::in(language, title)));
    applyOwnerDrawnMenuStyle(*sub);
    for (const ButtonCommands& entry : buttons) {
        QMenu* buttonMenu = sub->addMenu(qText(text::in(language, entry.button)));
        applyOwnerDrawnMenuStyle(*buttonMenu);
        addCommand(*buttonMenu, qText(text::in(language, text::kPress)), entry.press);
        addCommand(*buttonMenu, qText(text::in(language, text::kRelease)), entry.release);
    }
}

} // namespace

QMenu* createEventListMenu(
    QWidget* parent, Language language, std::function<void(EventListCommand command)> onCommand)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("eventListMenu"));
    // The caller never deletes the menu; the submenus created by addMenu are its children and go
    // with it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    applyOwnerDrawnMenuStyle(*menu);
    addButtonSubmenus(*menu, language, text::kInsertBefore, kInsertBefore);
    addButtonSubmenus(*menu, language, text::kInsertAfter, kInsertAfter);
    addCommand(*menu, qText(text::in(language, text::kEditPause)), Command::EditPause);
    addCommand(*menu, qText(text::in(language, text::kDeleteStep)), Command::Delete);
    // Submenus pass their chosen actions up to the top menu's signal.
    QObject::connect(menu, &QMenu::triggered, menu, [onCommand = std::move(onCommand)](QAction* action) {
        bool ok = false;
        const int id = action->data().toInt(&ok);
        // An item whose data is not an int, or whose id eventListCommandFromId does not know, is
        // ignored instead of being passed on.
        const auto command = ok ? eventListCommandFromId(id) : std::nullopt;
        if (command)
            onCommand(*command);
    });
    return menu;
}

} // namespace z3
