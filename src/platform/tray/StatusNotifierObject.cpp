/*
 * The object exported on the bus for the tray item. It keeps the tooltip as a title and a
 * description, emits NewTitle and NewToolTip only when they change, and turns the host's
 * activation calls into Click, DoubleClick or Context for the handler, at a point kept on a
 * screen.
 */
#include "platform/tray/StatusNotifierObject.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>
#include <algorithm>

namespace z3 {

StatusNotifierObject::StatusNotifierObject(const QIcon& icon, QString id, TrayIcon::Handler handler)
    : m_id(std::move(id))
    , m_pixmaps(sni::pixmapsOf(icon))
    , m_handler(std::move(handler))
{ }

void StatusNotifierObject::setToolTip(const QString& text)
{
    // Split at the first newline: "Z3\nProfile 2" gives the title "Z3" and the description
    // "Profile 2"; toolTipText joins them back.
    const qsizetype newline = text.indexOf(QLatin1Char('\n'));
    const QString title = newline < 0 ? text : text.left(newline);
    const QString description = newline < 0 ? QString() : text.mid(newline + 1);
    const bool titleChanged = title != m_title;
    if (!titleChanged && description == m_description)
        return;
    m_title = title;
    m_description = description;
    if (titleChanged)
        Q_EMIT NewTitle();
    Q_EMIT NewToolTip();
}

QString StatusNotifierObject::toolTipText() const
{
    return m_description.isEmpty() ? m_title : m_title + QLatin1Char('\n') + m_description;
}

void StatusNotifierObject::Activate(int x, int y)
{
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // With a 400 ms interval, clicks at 0 and 300 ms give Click then DoubleClick; the timer is
    // invalidated, so a third at 500 ms is a Click again.
    const bool second = m_lastClick.isValid() && m_lastClick.elapsed() <= interval;
    if (second)
        m_lastClick.invalidate();
    else
        m_lastClick.start();
    if (m_handler)
        m_handler(
            second ? TrayIcon::Activation::DoubleClick : TrayIcon::Activation::Click, pointOnScreen(x, y));
}

void StatusNotifierObject::SecondaryActivate(int /*x*/, int /*y*/)
{ }

void StatusNotifierObject::ContextMenu(int x, int y)
{
    // A context menu breaks a pending pair, so the next click is a single one.
    m_lastClick.invalidate();
    if (m_handler)
        m_handler(TrayIcon::Activation::Context, pointOnScreen(x, y));
}

void StatusNotifierObject::Scroll(int /*delta*/, const QString& /*orientation*/)
{ }

QPoint pointOnScreen(int x, int y)
{
    // A point on any screen is kept; otherwise it is clamped to the primary screen: x 2500 on a
    // primary screen spanning 0..1919 gives 1919. Without a primary screen it is (0, 0).
    const QPoint point(x, y);
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().contains(point))
            return point;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr)
        return {};
    const QRect area = primary->geometry();
    return {std::clamp(x, area.left(), area.right()), std::clamp(y, area.top(), area.bottom())};
}

} // namespace z3
