#pragma once

#include "core/window/PaintPlan.h"

#include <QFont>
#include <QImage>
#include <QSize>

namespace z3 {

class PictureCache;

// Draws a composed paint of the main window (see composePaint) into an
// off-screen picture: the page's normal picture, the region copies from
// the over, down and extra pictures, then the labels. Pictures that cannot
// be decoded draw nothing; without the normal picture the canvas is black.
// `canvas` is (re)allocated to `size` when needed, so one canvas serves
// every paint.
void paintPlan(const PaintPlan& plan, PictureCache& pictures, QImage& canvas, QSize size);

// The label font: 10-point "宋体", mapped to the installed CJK fonts.
QFont labelFont();

} // namespace z3
