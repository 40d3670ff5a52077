// Window-sized pictures decode into storage of their own (huge pages): the
// pixels, the format and the layout must be exactly what Qt's reader gives,
// for every kind of file a skin may hold, and copies must stay independent.
#include "platform/skin/PictureBuffer.h"
#include "platform/skin/SkinPicture.h"
#include "support/TempDir.h"

#include <QImageReader>
#include <QPainter>
#include <cstdint>
#include <gtest/gtest.h>

namespace z3 {
namespace {

// A picture with detail in every row and column, so a wrong line length or
// offset shows in the comparison.
QImage pattern(QSize size, QImage::Format format)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba((x * 7) & 0xff, (y * 5) & 0xff, (x ^ y) & 0xff, 255 - (x & 0x7f)));
    return image.convertToFormat(format);
}

bool inHugePage(const QImage& image)
{
    return reinterpret_cast<uintptr_t>(image.constBits()) % (uintptr_t{2} << 20) == 0;
}

TEST(SkinPictureBufferTest, DecodesEveryKindOfFileAsTheReaderDoes)
{
    const test::TempDir dir;
    struct Case {
        const char* file;
        QSize size;
        QImage::Format saved;
    };
    const Case cases[] = {
        {"page.jpg", {800, 640}, QImage::Format_RGB32},
        {"grey.jpg", {1600, 900}, QImage::Format_Grayscale8},
        {"page.bmp", {801, 641}, QImage::Format_RGB888},
        {"indexed.bmp", {1601, 700}, QImage::Format_Indexed8},
        {"alpha.png", {900, 700}, QImage::Format_ARGB32},
        {"small.jpg", {64, 48}, QImage::Format_RGB32},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromStdString(dir.file(c.file));
        ASSERT_TRUE(pattern(c.size, c.saved).save(path)) << c.file;
        QImageReader reader(path);
        const QImage expected = reader.read();
        const QImage decoded = SkinPicture::decode(path);
        ASSERT_FALSE(decoded.isNull()) << c.file;
        EXPECT_EQ(decoded.format(), expected.format()) << c.file;
        EXPECT_EQ(decoded.bytesPerLine(), expected.bytesPerLine()) << c.file;
        EXPECT_EQ(decoded.colorTable(), expected.colorTable()) << c.file;
        EXPECT_TRUE(decoded == expected) << c.file;
    }
}

TEST(SkinPictureBufferTest, WindowSizedJpegLandsInItsOwnStorage)
{
    const test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("main.jpg"));
    ASSERT_TRUE(pattern({800, 640}, QImage::Format_RGB32).save(path));
    // Qt's reader keeps an image of the right size and format: the decode
    // goes straight into the aligned storage, with no second allocation.
    EXPECT_TRUE(inHugePage(SkinPicture::decode(path)));
}

TEST(SkinPictureBufferTest, LayoutMatchesQtsOwnAndCopiesDetach)
{
    const struct {
        QSize size;
        QImage::Format format;
    } cases[] = {
        {{800, 640}, QImage::Format_RGB32},
        {{801, 700}, QImage::Format_RGB888},
        {{1601, 700}, QImage::Format_Grayscale8},
        {{2000, 1000}, QImage::Format_ARGB32_Premultiplied},
        {{10, 10}, QImage::Format_RGB32},
        {{0, 0}, QImage::Format_RGB32},
    };
    for (const auto& c : cases) {
        QImage image = makePictureBuffer(c.size, c.format);
        const QImage qt(c.size, c.format);
        EXPECT_EQ(image.isNull(), qt.isNull()) << c.size.width();
        if (qt.isNull())
            continue;
        EXPECT_EQ(image.format(), c.format);
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(image.bytesPerLine(), qt.bytesPerLine()) << c.size.width();

        // Painted over its whole area, then copied: writing to the copy
        // leaves the original as it was.
        image.fill(Qt::red);
        QImage copy = image;
        {
            QPainter painter(&copy);
            painter.fillRect(copy.rect(), Qt::blue);
        }
        const int x = c.size.width() - 1;
        const int y = c.size.height() - 1;
        EXPECT_EQ(image.pixelColor(x, y), image.pixelColor(0, 0)) << c.size.width();
        EXPECT_NE(copy.pixelColor(x, y), image.pixelColor(x, y)) << c.size.width();
    }
}

} // namespace
} // namespace z3
