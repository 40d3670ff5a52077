/*
 * Sends an explicit ungrab with the given time on Qt's own X11 connection and flushes it. Without
 * X11, or with time zero, nothing is sent.
 */
#include "platform/input/X11GrabRelease.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

namespace z3 {

void releaseKeyboardGrabAt(unsigned long eventTime)
{
    const auto* x11
        = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr || eventTime == 0)
        return;
    xcb_ungrab_keyboard(x11->connection(), static_cast<xcb_timestamp_t>(eventTime));
    xcb_flush(x11->connection());
}

} // namespace z3
