#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace z3 {
namespace {

PixelRect pixelRect(QRect r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace

PixelRect availableAreaAt(QPoint point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? pixelRect(screen->availableGeometry()) : PixelRect{};
}

QPoint placeBeside(QRect anchor, QPoint preferred, QSize size, PopupSide side)
{
    const PopupRequest request{
        pixelRect(anchor), {preferred.x(), preferred.y()}, size.width(), size.height(), side};
    const PixelPoint at = placePopup(request, availableAreaAt(anchor.center()));
    return {at.x, at.y};
}

} // namespace z3
