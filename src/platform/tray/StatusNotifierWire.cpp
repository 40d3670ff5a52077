/*
 * Turns a QIcon into the pictures a tray host reads, and teaches QtDBus how the picture and
 * tool-tip structures go on the wire. pixmapsOf renders each square size the icon offers and
 * repacks its pixels byte by byte. The four stream operators write and read the fields in the
 * exact order of the (iiay) and (sa(iiay)ss) signatures. registerWireTypes must run before any of
 * these types crosses the bus.
 */
#include "platform/tray/StatusNotifierWire.h"

#include <QDBusMetaType>
#include <QImage>
#include <QtEndian>
#include <algorithm>

namespace z3::sni {

void registerWireTypes()
{
    qDBusRegisterMetaType<IconPixmap>();
    qDBusRegisterMetaType<IconPixmapList>();
    qDBusRegisterMetaType<ToolTip>();
}

IconPixmapList pixmapsOf(const QIcon& icon)
{
    QList<QSize> sizes = icon.availableSizes();
    // Sorting by ascending width leaves the largest picture last in the list.
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    IconPixmapList pixmaps;
    for (const QSize size : sizes) {
        if (size.width() != size.height() || size.isEmpty())
            continue;
        const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.width() != size.width() || image.height() != size.height())
            continue; // the icon drew another size for this one
        IconPixmap pixmap{image.width(), image.height(), {}};
        // Four bytes per pixel, so a 22×22 picture takes 22 × 22 × 4 = 1936 bytes.
        pixmap.argb.resize(qsizetype(image.width()) * image.height() * 4);
        auto* out = reinterpret_cast<uchar*>(pixmap.argb.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            // Writing each 32-bit ARGB value big-endian puts alpha first on any host byte order,
            // so 0xFF102030 becomes the bytes FF 10 20 30.
            for (int x = 0; x < image.width(); ++x, out += 4)
                qToBigEndian(row[x], out);
        }
        pixmaps.append(pixmap);
    }
    return pixmaps;
}

} // namespace z3::sni

QDBusArgument& operator<<(QDBusArgument& argument, const z3::sni::IconPixmap& pixmap)
{
    argument.beginStructure();
    // The order width, height, bytes must match the (iiay) signature and the reader below.
    argument << pixmap.width << pixmap.height << pixmap.argb;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, z3::sni::IconPixmap& pixmap)
{
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.argb;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const z3::sni::ToolTip& tip)
{
    argument.beginStructure();
    // The fields go in the order of the (sa(iiay)ss) signature, and the reader below takes them
    // back in the same order.
    argument << tip.iconName << tip.pixmaps << tip.title << tip.description;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, z3::sni::ToolTip& tip)
{
    argument.beginStructure();
    argument >> tip.iconName >> tip.pixmaps >> tip.title >> tip.description;
    argument.endStructure();
    return argument;
}
