/*
 * Turns a PaintPlan into pixels and works out where two plans differ. paintPlan lays down the
 * page's normal picture, then the rectangle copies from the other pictures, then the labels, then
 * the focus ring; changedArea gives the region a caller can pass to it as the clip, so only those
 * pixels are redrawn. The bounds changedArea adds (labelBounds, focusRingBounds) are sized to
 * cover what the painting draws. drawable bounds every rectangle before any arithmetic.
 */
#include "platform/skin/PlanPainter.h"

#include "platform/skin/PictureBuffer.h"
#include "platform/skin/PictureCache.h"
#include "platform/skin/PixelRectQt.h"
#include "platform/text/QtText.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace z3 {
namespace {

// Any colour other than Yellow and Red, White included, gives white.
QColor colourOf(PaintPlan::Colour colour)
{
    switch (colour) {
    case PaintPlan::Colour::Yellow:
        return {255, 255, 0};
    case PaintPlan::Colour::Red:
        return {255, 0, 0};
    case PaintPlan::Colour::White:
        break;
    }
    return {255, 255, 255};
}

// Layout files may hold any int32; rectangles far outside any window would
// overflow the arithmetic below, and draw nothing anyway.
bool drawable(const PixelRect& rect)
{
    // With every field below 2^20 (1048576), sums such as x + width stay below 2^21, far from int
    // overflow.
    constexpr int32_t kLimit = 1 << 20;
    const auto inRange = [](int32_t v) { return v > -kLimit && v < kLimit; };
    return inRange(rect.x) && inRange(rect.y) && inRange(rect.width) && inRange(rect.height);
}

} // namespace

// Centred: x = 100 + (80 - 50) / 2 = 115 for a rect at x 100, width 80 and a text 50 wide;
// otherwise the text starts 5 pixels in. y centres the line height the same way. A text wider than
// the rect gives a negative half, so it starts left of the rect.
QRect labelBounds(const PaintPlan::Label& label, const QFontMetrics& metrics)
{
    const QString text = QString::fromStdString(label.text);
    const int textWidth = metrics.horizontalAdvance(text);
    const int textHeight = metrics.height();
    const int x = label.placement == PaintPlan::Placement::Centred
        ? label.rect.x + (label.rect.width - textWidth) / 2
        : label.rect.x + 5;
    const int y = label.rect.y + (label.rect.height - textHeight) / 2;
    return {x, y, textWidth, textHeight};
}

namespace {

// The focus ring: the accent colour of the skin's own highlights, two
// pixels wide, just outside the region, with a dark outline and a light
// inner line so it reads on light and dark pictures alike.
const QColor kFocusRingColour{0xFF, 0x45, 0x5A};
constexpr int kFocusRingOutset = 3;

// An absent or undrawable ring adds nothing. The outset is 2 pixels more than the painted one
// because the 4-pixel outline straddles that path: a ring (10, 10, 20, 20) gives (5, 5, 30, 30).
QRect focusRingBounds(const std::optional<PixelRect>& ring)
{
    if (!ring || !drawable(*ring))
        return {};
    return QRect(ring->x, ring->y, ring->width, ring->height)
        .adjusted(-kFocusRingOutset - 2, -kFocusRingOutset - 2, kFocusRingOutset + 2, kFocusRingOutset + 2);
}

} // namespace

// Steps are compared with their own ==, so a step that differs in any field counts as one removed
// and one added.
QRegion changedArea(const PaintPlan& before, const PaintPlan& after, const QRect& whole)
{
    if (before.pictures.normal != after.pictures.normal)
        return whole;
    QRegion area;
    // A copy changes its destination rectangle, sized as its source; steps outside the drawable
    // range add nothing, just as paintPlan skips them.
    const auto copyRect = [](const PaintPlan::Copy& c) {
        return drawable(c.source) && drawable({c.toX, c.toY, 0, 0})
            ? QRect(c.toX, c.toY, c.source.width, c.source.height)
            : QRect();
    };
    const QFontMetrics metrics(labelFont(after.language));
    // Labels are measured in the after plan's font and padded by 2 pixels on each side.
    const auto labelRect = [&](const PaintPlan::Label& l) {
        return drawable(l.rect) ? labelBounds(l, metrics).adjusted(-2, -2, 2, 2) : QRect();
    };
    // Steps only one plan has, in either direction.
    const auto addMissing = [&](const auto& from, const auto& in, const auto& rectOf) {
        for (const auto& step : from)
            if (std::find(in.begin(), in.end(), step) == in.end())
                area += rectOf(step);
    };
    addMissing(before.copies, after.copies, copyRect);
    addMissing(after.copies, before.copies, copyRect);
    addMissing(before.labels, after.labels, labelRect);
    addMissing(after.labels, before.labels, labelRect);
    // Both rings are added: the old one's pixels must be cleared and the new one's drawn.
    if (before.focusRing != after.focusRing) {
        area += focusRingBounds(before.focusRing);
        area += focusRingBounds(after.focusRing);
    }
    // The same steps in another order may stack differently.
    if (area.isEmpty() && (before.copies != after.copies || before.labels != after.labels))
        return whole;
    return area;
}

void paintFocusRing(QPainter& painter, const PixelRect& ring)
{
    if (!drawable(ring) || ring.width <= 0 || ring.height <= 0)
        return;
    const QRectF area
        = QRectF(ring.x, ring.y, ring.width, ring.height)
              .adjusted(-kFocusRingOutset, -kFocusRingOutset, kFocusRingOutset, kFocusRingOutset);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 150), 4));
    painter.drawRoundedRect(area, 5, 5);
    painter.setPen(QPen(kFocusRingColour, 2));
    painter.drawRoundedRect(area, 5, 5);
    // A light inner line sets the ring apart from the skin's own red
    // borders (the chosen profile, the apply button).
    painter.setPen(QPen(QColor(255, 255, 255, 220), 1));
    painter.drawRoundedRect(area.adjusted(2, 2, -2, -2), 3, 3);
    painter.restore();
}

void paintPlan(const PaintPlan& plan, PictureCache& pictures, QImage& canvas, QSize size, const QRegion& clip)
{
    // A fresh canvas holds no previous paint to keep, so the clip is ignored below and all of it
    // is drawn.
    const bool fresh = canvas.size() != size || canvas.format() != QImage::Format_RGB32;
    if (fresh)
        canvas = makePictureBuffer(size, QImage::Format_RGB32);

    // A copy (shared, not deep): a later picture() that decodes another
    // picture may move the cache's entries.
    const QImage normal = pictures.picture(qText(plan.pictures.normal));
    QPainter painter(&canvas);
    if (!clip.isEmpty() && !fresh)
        painter.setClipRegion(clip);
    // Source composition replaces pixels instead of blending them, so every copy shows exactly its
    // picture's pixels.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Black under a missing or wrongly sized normal picture, so no stale pixels show outside it.
    if (normal.isNull() || normal.size() != size)
        painter.fillRect(canvas.rect(), Qt::black);
    if (!normal.isNull())
        painter.drawImage(0, 0, normal);

    // Normal is served from the local copy; every other picture is a reference into the cache,
    // used only until the next call of this lambda. LedBlue and any other value give the blue LED.
    const auto source = [&](PaintPlan::Picture picture) -> const QImage& {
        switch (picture) {
        case PaintPlan::Picture::Normal:
            return normal;
        case PaintPlan::Picture::Over:
            return pictures.picture(qText(plan.pictures.over));
        case PaintPlan::Picture::Down:
            return pictures.picture(qText(plan.pictures.down));
        case PaintPlan::Picture::Knob:
            return pictures.picture(qText(skin_files::kDpiSliderKnob));
        case PaintPlan::Picture::LedDark:
            return pictures.picture(qText(skin_files::kLedPreviewDark));
        case PaintPlan::Picture::LedBlue:
            break;
        }
        return pictures.picture(qText(skin_files::kLedPreviewBlue));
    };
    for (const auto& copy : plan.copies) {
        if (copy.source.width <= 0 || copy.source.height <= 0 || !drawable(copy.source)
            || !drawable({copy.toX, copy.toY, 0, 0}))
            continue;
        const QImage& from = source(copy.picture);
        if (from.isNull())
            continue;
        // Parts of the rectangle outside the picture draw nothing.
        const QRect wanted = toQRect(copy.source);
        const QRect available = wanted.intersected(from.rect());
        if (available.isEmpty())
            continue;
        painter.drawImage(
            QPoint(copy.toX + available.x() - wanted.x(), copy.toY + available.y() - wanted.y()), from,
            available);
    }

    // Text is blended over the copies so its antialiased edges mix with the picture.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QFont font = labelFont(plan.language);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    for (const auto& label : plan.labels) {
        if (label.text.empty() || !drawable(label.rect))
            continue;
        const QRect bounds = labelBounds(label, metrics);
        painter.setPen(colourOf(label.colour));
        // drawText takes a baseline, so the ascent is added to bring the text's top to the top
        // labelBounds gives.
        painter.drawText(
            QPoint(bounds.x(), bounds.y() + metrics.ascent()), QString::fromStdString(label.text));
    }
    // Drawn last, over the copies and labels.
    if (plan.focusRing)
        paintFocusRing(painter, *plan.focusRing);
}

} // namespace z3
