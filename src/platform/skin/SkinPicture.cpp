#include "platform/skin/SkinPicture.h"

#include "platform/skin/PictureBuffer.h"

#include <QImageReader>

namespace z3 {

bool SkinPicture::acceptableSize(const QSize& size)
{
    return size.isValid() && size.width() > 0 && size.height() > 0 && size.width() <= kMaxSide
        && size.height() <= kMaxSide && qint64{size.width()} * size.height() <= kMaxPixels;
}

QSize SkinPicture::size(const QString& path)
{
    QImageReader reader(path);
    const QSize found = reader.size();
    return acceptableSize(found) ? found : QSize();
}

QImage SkinPicture::decode(const QString& path)
{
    QImageReader reader(path);
    // Check the header's size first, so a huge picture is never allocated.
    const QSize size = reader.size();
    if (!acceptableSize(size))
        return {};
    // Decoded into storage made for it: the reader keeps an image of the
    // size and format it decodes to, and makes its own otherwise.
    QImage image = makePictureBuffer(size, reader.imageFormat());
    if (!reader.read(&image) || image.isNull() || !acceptableSize(image.size()))
        return {};
    return image;
}

} // namespace z3
