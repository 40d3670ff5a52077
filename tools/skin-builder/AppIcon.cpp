#include "AppIcon.h"

#include "MouseArt.h"
#include "SkinStyle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

namespace z3::skin_builder {
namespace {

// Everything is drawn on a large canvas and scaled down once, so that the
// mouse illustration's fixed pen widths stay fine at every size.
constexpr int kCanvas = 512;

// The plate: a square with the window's chamfered top-left and
// bottom-right corners.
QPainterPath platePath(const QRectF& r, qreal chamfer)
{
    QPainterPath path;
    path.moveTo(r.left() + chamfer, r.top());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right(), r.bottom() - chamfer);
    path.lineTo(r.right() - chamfer, r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + chamfer);
    path.closeSubpath();
    return path;
}

// The Z3 reduced to what reads at 32 pixels and less: a lighter body, the
// split between its buttons, the red wheel and the red light strips.
void paintSmallMouse(QPainter& p, const QRectF& box, qreal pixel)
{
    const auto at = [&](qreal u, qreal v) { return mousePoint(box, u, v); };
    QLinearGradient shell(box.topLeft(), box.bottomRight());
    shell.setColorAt(0, QColor(0x5A, 0x62, 0x70));
    shell.setColorAt(1, QColor(0x22, 0x26, 0x2E));
    p.setPen(Qt::NoPen);
    p.setBrush(shell);
    p.drawPath(mouseBodyPath(box));
    p.setPen(QPen(QColor(0x0A, 0x0B, 0x0E), pixel, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(at(0.5, 0.0), at(0.5, 0.42));
    QPainterPath seam;
    seam.moveTo(at(0.03, 0.40));
    seam.cubicTo(at(0.25, 0.48), at(0.75, 0.48), at(0.97, 0.40));
    p.drawPath(seam);
    for (const qreal side : {0.0, 1.0}) {
        QPainterPath strip;
        strip.moveTo(at(side == 0.0 ? 0.12 : 0.88, 0.52));
        strip.cubicTo(at(side == 0.0 ? 0.09 : 0.91, 0.70), at(side == 0.0 ? 0.14 : 0.86, 0.82),
            at(side == 0.0 ? 0.26 : 0.74, 0.90));
        p.setPen(QPen(palette::kAccentBright, 1.3 * pixel, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(strip);
    }
    const QRectF wheel(at(0.40, 0.07), at(0.60, 0.30));
    p.setPen(Qt::NoPen);
    p.setBrush(palette::kAccentBright);
    p.drawRoundedRect(wheel, wheel.width() / 2, wheel.width() / 2);
}

} // namespace

QImage appIcon(int size)
{
    // One pixel of the final icon, in canvas units: lines that must stay
    // visible at small sizes are at least this wide.
    const qreal pixel = static_cast<qreal>(kCanvas) / size;
    QImage canvas(kCanvas, kCanvas, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);

    const qreal margin = size <= 24 ? 0 : kCanvas * 0.06;
    const QRectF plate(margin, margin, kCanvas - 2 * margin, kCanvas - 2 * margin);
    const qreal chamfer = plate.width() * 0.18;
    const QPainterPath outline = platePath(plate, chamfer);
    QLinearGradient body(plate.topLeft(), plate.bottomLeft());
    body.setColorAt(0, QColor(0x1E, 0x23, 0x2C));
    body.setColorAt(1, palette::kBackgroundBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(outline);

    // The mouse in its red light, the light clipped to the plate.
    p.save();
    p.setClipPath(outline);
    const qreal height = plate.height() * (size <= 32 ? 0.80 : 0.74);
    const qreal width = height * 0.64;
    const QRectF mouse(plate.center().x() - width / 2,
        plate.center().y() - height / 2 + plate.height() * 0.01, width, height);
    QRadialGradient glow(mouse.center(), plate.width() * 0.5);
    glow.setColorAt(0, QColor(0xE8, 0x1F, 0x37, 150));
    glow.setColorAt(0.6, QColor(0xE8, 0x1F, 0x37, 40));
    glow.setColorAt(1, QColor(0xE8, 0x1F, 0x37, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRect(plate);
    if (size <= 32)
        paintSmallMouse(p, mouse, pixel);
    else
        paintMouse(p, mouse, palette::kAccent, true);
    // A light rim parts the dark body from the dark plate.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x8A, 0x93, 0xA2, 200), std::max(pixel * 0.8, kCanvas / 200.0)));
    p.drawPath(mouseBodyPath(mouse));
    p.restore();

    // The plate's edge and the red accents along its chamfers.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x3A, 0x41, 0x4E), std::max(pixel, kCanvas / 128.0)));
    p.drawPath(outline);
    const qreal accent = std::max(1.5 * pixel, kCanvas / 64.0);
    const qreal inset = accent * 1.6;
    p.setPen(QPen(palette::kAccent, accent, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(plate.left() + inset, plate.top() + chamfer + inset * 0.4),
        QPointF(plate.left() + chamfer + inset * 0.4, plate.top() + inset));
    p.drawLine(QPointF(plate.right() - chamfer - inset * 0.4, plate.bottom() - inset),
        QPointF(plate.right() - inset, plate.bottom() - chamfer - inset * 0.4));
    p.end();
    return canvas.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace z3::skin_builder
