#pragma once

#include "core/i18n/Language.h"
#include "core/macro/EventList.h"

#include <functional>

class QMenu;
class QWidget;

namespace z3 {

// The event list's context menu: insert a left, right or middle button press
// or release before or after the step, edit the pause, delete the step. Each
// item carries its command's id and passes the command to `onCommand` when
// chosen. The menu and its submenus have the program's
// owner-drawn look and delete themselves once closed. UI thread only.
QMenu* createEventListMenu(
    QWidget* parent, Language language, std::function<void(EventListCommand command)> onCommand);

} // namespace z3
