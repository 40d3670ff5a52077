#include "OwnerDrawnMenuStyle.h"

#include <QMenu>

namespace z3 {

// FIXME: plain Qt look until the owner-drawn style lands.
void applyOwnerDrawnMenuStyle(QMenu&)
{ }

} // namespace z3
