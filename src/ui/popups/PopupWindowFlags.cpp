/*
 * Picks the popups' window flags by platform plug-in name: Wayland popup-surface types under any
 * "wayland…" plug-in, frameless top-level types elsewhere.
 */
#include "ui/popups/PopupWindowFlags.h"

#include <QGuiApplication>

namespace z3 {

bool popupsArePopupSurfaces()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

Qt::WindowFlags menuWindowFlags()
{
    return (popupsArePopupSurfaces() ? Qt::ToolTip : Qt::Tool) | Qt::FramelessWindowHint;
}

Qt::WindowFlags warningWindowFlags()
{
    return (popupsArePopupSurfaces() ? Qt::Popup : Qt::Dialog) | Qt::FramelessWindowHint;
}

} // namespace z3
