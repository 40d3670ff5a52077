#pragma once

#include "platform/tray/StatusNotifierWire.h"
#include "platform/tray/TrayIcon.h"

#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QObject>

namespace z3 {

// The object /StatusNotifierItem with the interface
// org.kde.StatusNotifierItem: what a tray host reads to draw the icon and
// the methods it calls on a click. Activate is a click (two within the
// double-click time are a double click), ContextMenu opens the tray menu;
// SecondaryActivate and Scroll do nothing. A point from the bus that lies
// on no screen is moved onto the nearest edge of the primary screen. The
// tray menu is the program's own window, so Menu names no menu object
// ("/NO_DBUSMENU") and ItemIsMenu is false. UI thread.
class StatusNotifierObject final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QString IconName READ emptyName)
    Q_PROPERTY(z3::sni::IconPixmapList IconPixmap READ iconPixmap)
    Q_PROPERTY(QString IconThemePath READ emptyName)
    Q_PROPERTY(QString OverlayIconName READ emptyName)
    Q_PROPERTY(z3::sni::IconPixmapList OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ emptyName)
    Q_PROPERTY(z3::sni::IconPixmapList AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(z3::sni::ToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)

public:
    StatusNotifierObject(const QIcon& icon, QString id, TrayIcon::Handler handler);

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return m_id; }
    QString title() const { return m_title; }
    QString status() const { return QStringLiteral("Active"); }
    QString emptyName() const { return {}; }
    sni::IconPixmapList iconPixmap() const { return m_pixmaps; }
    sni::IconPixmapList noPixmaps() const { return {}; }
    sni::ToolTip toolTip() const { return {{}, {}, m_title, m_description}; }
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menu() const { return QDBusObjectPath(QStringLiteral("/NO_DBUSMENU")); }

    // The tip's first line is the title, the rest its description.
    void setToolTip(const QString& text);
    QString toolTipText() const;

public Q_SLOTS:
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);

Q_SIGNALS:
    // The change signals a host listens for.
    void NewTitle();
    void NewToolTip();

private:
    QString m_id;
    QString m_title;
    QString m_description;
    sni::IconPixmapList m_pixmaps;
    TrayIcon::Handler m_handler;
    QElapsedTimer m_lastClick; // a host reports each click of a double click on its own
};

// The point where the bus says a click happened, on a screen: as given when
// a screen holds it, else on the nearest edge of the primary screen.
QPoint pointOnScreen(int x, int y);

} // namespace z3
