#pragma once

#include "core/window/PaintPlan.h"
#include "platform/skin/LabelFont.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QSize>

namespace z3 {

class PictureCache;

// Draws a composed paint of the main window (see composePaint) into an
// off-screen picture: the page's normal picture, the region copies from
// the over, down and extra pictures, then the labels. Pictures that cannot
// be decoded draw nothing; without the normal picture the canvas is black.
// `canvas` is (re)allocated to `size` when needed, so one canvas serves
// every paint.
// With a `clip`, only that area of the canvas is drawn; the rest keeps what
// the canvas held (the previous paint).
void paintPlan(
    const PaintPlan& plan, PictureCache& pictures, QImage& canvas, QSize size, const QRegion& clip = {});

// Draws the keyboard's focus ring around a rectangle (window pixels); the
// main window's plan and the popups draw the same ring.
void paintFocusRing(QPainter& painter, const PixelRect& ring);

// Where a label's text lands: centred or indented as the plan says, with
// the label font's metrics (a text wider than its region overflows it).
QRect labelBounds(const PaintPlan::Label& label, const QFontMetrics& metrics);

// The area whose pixels differ between two plans of the same page: the
// rectangles of every copy and label that only one of them has. The whole
// window (an invalid region's stand-in: `whole`) when the pictures differ or
// the same steps come in another order.
QRegion changedArea(const PaintPlan& before, const PaintPlan& after, const QRect& whole);

} // namespace z3
