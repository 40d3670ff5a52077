#pragma once

namespace z3 {

// On X11, ends this program's active keyboard grab as of `eventTime`, the
// server time of the last key event the grab delivered. Qt ends a grab "now"
// (CurrentTime); the server ignores that when its clock reads earlier than
// the grab's own time, which synthesised (XTest) key events bring about now
// and then, and the desktop would be left without its keyboard. The time of
// an event the grab delivered is always accepted. Elsewhere (Wayland,
// offscreen) it does nothing.
void releaseKeyboardGrabAt(unsigned long eventTime);

} // namespace z3
