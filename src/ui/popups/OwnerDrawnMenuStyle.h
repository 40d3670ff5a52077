#pragma once

class QMenu;

namespace z3 {

// Gives a menu the program's owner-drawn look (the tray menu, the event
// list's context menu and its submenus). The menu keeps the style for its
// lifetime; submenus added later are styled when they are added through the
// same call.
void applyOwnerDrawnMenuStyle(QMenu& menu);

} // namespace z3
