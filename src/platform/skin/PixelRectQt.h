#pragma once

#include "core/geometry/PixelRect.h"

#include <QRect>
#include <algorithm>
#include <climits>

namespace z3 {

// The one place where core rectangles become Qt's and back.

// Qt keeps a rectangle as inclusive corners in int, so edges are clamped
// into the range where the last pixel (right - 1) still fits; an empty
// rectangle gives a 0 x 0 one at its corner.
inline QRect toQRect(const PixelRect& rect)
{
    const int64_t left = std::clamp<int64_t>(rect.x, INT_MIN + 1, INT_MAX);
    const int64_t top = std::clamp<int64_t>(rect.y, INT_MIN + 1, INT_MAX);
    const int64_t right = std::clamp<int64_t>(rect.right(), left, INT_MAX);
    const int64_t bottom = std::clamp<int64_t>(rect.bottom(), top, INT_MAX);
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
        static_cast<int>(bottom - top));
}

inline PixelRect toPixelRect(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

} // namespace z3
