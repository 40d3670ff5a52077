#pragma once

#include "core/popups/PopupPlacement.h"

#include <QPoint>
#include <QRect>

namespace z3 {

// The desktop side of popup placement: the available area (the screen
// without its panels) of the screen a popup opens on, handed to the core
// rule. UI thread only.

// The available area of the screen that shows `point`, else of the primary
// screen; empty when there is no screen.
PixelRect availableAreaAt(QPoint point);

// Where a popup of `size` opens beside `anchor` (screen coordinates), its
// layout wanting its top-left corner at `preferred`: inside the available
// area of the anchor's screen, flipped to the anchor's other side when it
// does not fit on `side`.
QPoint placeBeside(QRect anchor, QPoint preferred, QSize size, PopupSide side);

} // namespace z3
