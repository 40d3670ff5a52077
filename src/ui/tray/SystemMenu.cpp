/*
 * Builds the system menu once, tagging each command entry with its command number in the action's
 * data. popup enables or disables entries from the window's state just before it shows, and a
 * chosen entry reaches runCommand queued. m_window is a QPointer, so once the window is destroyed
 * popup and runCommand do nothing.
 */
#include "ui/tray/SystemMenu.h"

#include "core/menu/SystemCommand.h"
#include "core/text/UserTexts.h"
#include "platform/text/QtText.h"
#include "ui/tray/AboutBox.h"

namespace z3 {

// The About entry reads the same in every language: the Chinese text.
const QString SystemMenu::kAboutText = qText(text::kSystemAbout.zh);

SystemMenu::SystemMenu(QWidget& window, Actions actions)
    : m_window(&window)
    , m_actions(std::move(actions))
{
    const Language language = m_actions.language;
    addCommand(qText(text::in(language, text::kSystemRestore)), system_command::kRestore);
    addCommand(qText(text::in(language, text::kSystemMinimise)), system_command::kMinimise);
    addCommand(qText(text::in(language, text::kSystemClose)), system_command::kClose);
    // The profiles entry carries no command data, so popup's loop reads 0 for it, and it calls its
    // callback directly rather than going through runCommand.
    if (m_actions.openAppProfiles)
        connect(m_menu.addAction(qText(text::in(language, text::kAppProfilesMenu))), &QAction::triggered,
            this, m_actions.openAppProfiles, Qt::QueuedConnection);
    m_menu.addSeparator();
    addCommand(kAboutText, system_command::kAbout);
}

SystemMenu::~SystemMenu() = default;

void SystemMenu::addCommand(const QString& text, uint32_t command)
{
    QAction* action = m_menu.addAction(text);
    // popup finds the restore and minimise entries by this number.
    action->setData(command);
    // Queued, so that the menu has closed before a modal box opens or the
    // window goes.
    connect(
        action, &QAction::triggered, this, [this, command] { runCommand(command); }, Qt::QueuedConnection);
}

void SystemMenu::popup(QPoint pos)
{
    if (!m_window)
        return;
    const bool minimised = m_window->isMinimized();
    for (QAction* action : m_menu.actions()) {
        const uint32_t command = action->data().toUInt();
        if (command == system_command::kRestore)
            action->setEnabled(minimised || m_window->isMaximized());
        else if (command == system_command::kMinimise)
            action->setEnabled(!minimised);
    }
    m_menu.popup(pos);
}

void SystemMenu::runCommand(uint32_t command)
{
    if (!m_window)
        return;
    switch (classifySystemCommand(command)) {
    case SystemCommandAction::About: {
        // The box lives on the stack, and exec blocks until it closes; the queued call means the
        // menu is already gone.
        AboutBox box(m_window, m_actions.language);
        box.exec();
        return;
    }
    case SystemCommandAction::Minimise:
        m_window->showMinimized();
        return;
    case SystemCommandAction::Default:
        break;
    }
    // Restore and close go to their callbacks; a missing callback makes the entry do nothing.
    if (command == system_command::kRestore && m_actions.restore)
        m_actions.restore();
    else if (command == system_command::kClose && m_actions.close)
        m_actions.close();
}

} // namespace z3
