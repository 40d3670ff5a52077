#pragma once

class QMenu;
class QStyle;

namespace z3 {

// Gives a menu the program's owner-drawn look (the tray menu, the event
// list's context menu and its submenus): items 8 pixels per character of
// their text by 20 pixels, on the program's blue, the selected item on a
// blue-to-cyan gradient, white text. The menu and every submenu it holds are
// styled, however many; submenus added later are styled when they are added
// through the same call. UI thread only.
void applyOwnerDrawnMenuStyle(QMenu& menu);

// The one style instance all owner-drawn menus share; it lives as long as
// the application object.
QStyle& ownerDrawnMenuStyle();

} // namespace z3
