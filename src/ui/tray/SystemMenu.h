#pragma once

#include "core/i18n/Language.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>

namespace z3 {

// The captionless main window's own system menu: restore, minimise, close, a
// separator and "&About ORV_Vantor..." (command 0x0010). Each entry runs its
// system command through runCommand. UI thread only.
class SystemMenu final : public QObject {
    Q_OBJECT
public:
    static const QString kAboutText; // the same in every language

    struct Actions {
        std::function<void()> restore;              // show the window normal-sized and in front
        std::function<void()> close;                // the program's close sequence
        std::function<void()> openAppProfiles = {}; // an entry after close, when given
        Language language = Language::Chinese;      // of the entries and the About box
    };

    SystemMenu(QWidget& window, Actions actions);
    ~SystemMenu() override;

    // Opens the menu with its top-left corner at `pos` (screen coordinates);
    // restore is offered only while the window is minimised or maximised,
    // minimise only while it is not minimised.
    void popup(QPoint pos);

    // Runs a system command: 0x0010..0x001F the modal About box, minimise
    // minimises (the window is not hidden in the tray), restore and close
    // their actions, any other command nothing.
    void runCommand(uint32_t command);

    QMenu& menu() { return m_menu; }

private:
    void addCommand(const QString& text, uint32_t command);

    QPointer<QWidget> m_window;
    Actions m_actions;
    QMenu m_menu;
};

} // namespace z3
