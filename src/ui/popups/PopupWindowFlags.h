#pragma once

#include <Qt>

namespace z3 {

// The window types of the popups, which open at points beside the main
// window. Under X11 they are frameless top-level windows that go where they
// are moved. A Wayland compositor places top-level windows itself and
// ignores such moves, so there they are popup surfaces with the window that
// opened them as transient parent, which the compositor places at the same
// point relative to that window.

// True on a Wayland platform plug-in.
bool popupsArePopupSurfaces();

// A skinned menu: under Wayland a popup surface without a pointer grab
// (Qt's tool-tip type), so the main window and the other menu keep getting
// their own pointer events, as with the X11 tool windows.
Qt::WindowFlags menuWindowFlags();

// The left-button warning, a modal dialog: under Wayland a grabbing popup,
// which gets the keyboard (Escape) and closes, as a cancel, when the user
// presses outside it.
Qt::WindowFlags warningWindowFlags();

} // namespace z3
