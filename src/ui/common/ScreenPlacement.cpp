/*
 * Converts the desktop's screen geometry into the core's pixel types so that the core popup rule
 * can keep a popup inside the available area of its anchor's screen.
 */
#include "ScreenPlacement.h"

#include "platform/skin/PixelRectQt.h"

#include <QGuiApplication>
#include <QScreen>

namespace z3 {

PixelRect availableAreaAt(QPoint point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    // screenAt gives null for a point that lies on no screen; the primary screen is used then.
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? toPixelRect(screen->availableGeometry()) : PixelRect{};
}

QPoint placeBeside(QRect anchor, QPoint preferred, QSize size, PopupSide side)
{
    const PopupRequest request{
        toPixelRect(anchor), {preferred.x(), preferred.y()}, size.width(), size.height(), side};
    const PixelPoint at = placePopup(request, availableAreaAt(anchor.center()));
    return {at.x, at.y};
}

} // namespace z3
