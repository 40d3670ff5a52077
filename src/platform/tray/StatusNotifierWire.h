#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QString>

namespace z3::sni {

// One picture of an icon on the bus, (iiay): width, height and the pixels
// as ARGB32 in network byte order, row by row.
struct IconPixmap {
    qint32 width = 0;
    qint32 height = 0;
    QByteArray argb;
};
using IconPixmapList = QList<IconPixmap>;

// The ToolTip property, (sa(iiay)ss): icon name, icon pictures, title and
// description.
struct ToolTip {
    QString iconName;
    IconPixmapList pixmaps;
    QString title;
    QString description;
};

// Registers the wire types with QtDBus; safe to call more than once.
void registerWireTypes();

// The icon's square pictures at each size it has (a host may scale only
// squares), largest last.
IconPixmapList pixmapsOf(const QIcon& icon);

} // namespace z3::sni

QDBusArgument& operator<<(QDBusArgument& argument, const z3::sni::IconPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, z3::sni::IconPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const z3::sni::ToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& argument, z3::sni::ToolTip& tip);

Q_DECLARE_METATYPE(z3::sni::IconPixmap)
Q_DECLARE_METATYPE(z3::sni::IconPixmapList)
Q_DECLARE_METATYPE(z3::sni::ToolTip)
