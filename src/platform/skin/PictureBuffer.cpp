#include "platform/skin/PictureBuffer.h"

#include <cstdint>
#include <sys/mman.h>

namespace z3 {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
// Below half a huge page the rounding would waste more than it saves.
constexpr qsizetype kSmallest = kHugePage / 2;

struct Mapping {
    void* start;
    size_t length;
};

void unmap(void* info)
{
    const auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->start, mapping->length);
    delete mapping;
}

} // namespace

QImage makePictureBuffer(QSize size, QImage::Format format)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (size.isEmpty() || depth == 0)
        return QImage(size, format);
    const qsizetype bytesPerLine = ((qsizetype{size.width()} * depth + 31) / 32) * 4;
    const qsizetype bytes = bytesPerLine * size.height();
    if (bytes < kSmallest)
        return QImage(size, format);

    // A mapping one huge page longer than needed holds a huge-page aligned
    // stretch of the length rounded up; the ends around it are unmapped.
    const size_t length = (static_cast<size_t>(bytes) + kHugePage - 1) / kHugePage * kHugePage;
    void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return QImage(size, format);
    const auto base = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (base + kHugePage - 1) & ~(uintptr_t{kHugePage} - 1);
    if (aligned > base)
        munmap(raw, aligned - base);
    if (const size_t tail = base + kHugePage - aligned; tail > 0)
        munmap(reinterpret_cast<void*>(aligned + length), tail);
    auto* start = reinterpret_cast<void*>(aligned);
    // A hint: without huge pages the mapping is still ordinary memory.
    madvise(start, length, MADV_HUGEPAGE);
    auto* mapping = new Mapping{start, length};
    QImage image(
        static_cast<uchar*>(start), size.width(), size.height(), bytesPerLine, format, &unmap, mapping);
    if (image.isNull()) {
        // Not taken by the image: its cleanup will not run.
        unmap(mapping);
        return QImage(size, format);
    }
    return image;
}

} // namespace z3
