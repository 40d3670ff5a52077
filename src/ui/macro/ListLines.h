#pragma once

class QListWidget;

namespace z3 {

// Gives a list of the macro page the look and behaviour of a plain list
// box: lines of one fixed height (the font's height plus a small gap),
// scrolled line by line, one selected line at most, and a press below the
// last line that leaves the selection as it is.
void makeListBox(QListWidget& list);

// Height in pixels of every line of a list set up by makeListBox.
int listLineHeight(const QListWidget& list);

} // namespace z3
