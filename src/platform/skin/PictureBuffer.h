#pragma once

#include <QImage>
#include <QSize>

namespace z3 {

// Pixel storage for window-sized pictures (the decoded skin pages, the
// composed canvas). A fresh picture of 800 x 640 is 2 MB of memory touched
// for the first time: 500 page faults of 4 KB, a few milliseconds at start
// on a virtual machine. Kept in transparent huge pages where the kernel
// offers them (madvise mode), it is one fault. Smaller pictures, and
// systems without huge pages, get an ordinary image.
QImage makePictureBuffer(QSize size, QImage::Format format);

} // namespace z3
