// The skin picture cache: whether a picture was decoded ahead on a worker
// or on its first use, and in whatever order the pictures are asked for,
// each is the file's current content (a missing file gives a null image).
#include "platform/skin/PictureCache.h"

#include "support/TempDir.h"

#include <QColor>
#include <gtest/gtest.h>

namespace z3 {
namespace {

TEST(PictureCache, EachPictureIsTheFilesCurrentContentWhetherDecodedAheadOrOnUse)
{
    test::TempDir folder;
    const auto write = [&](const char* name, QColor colour, int width) {
        QImage image(width, 3, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(folder.file(name)), "BMP"));
    };
    const struct {
        const char* name;
        bool ahead;
        bool rewritten; // after its decoding ahead started
        QColor colour;  // invalid: no picture
    } cases[] = {
        // Asked for in this order: one not decoded ahead comes first.
        {"on-use.bmp", false, false, Qt::blue},
        {"rewritten.bmp", true, true, Qt::yellow},
        {"ahead.bmp", true, false, Qt::red},
        {"missing.bmp", true, false, QColor()},
    };
    for (const auto& c : cases)
        if (c.colour.isValid())
            write(c.name, c.rewritten ? Qt::green : c.colour, 4);

    PictureCache cache(QString::fromStdString(folder.path().string()));
    QStringList ahead;
    for (const auto& c : cases)
        if (c.ahead)
            ahead << QString::fromLatin1(c.name);
    cache.preload(ahead);
    for (const auto& c : cases)
        if (c.rewritten)
            write(c.name, c.colour, 6); // another size: the cache sees the change

    for (const auto& c : cases) {
        const QImage& picture = cache.picture(QString::fromLatin1(c.name));
        if (!c.colour.isValid()) {
            EXPECT_TRUE(picture.isNull()) << c.name;
            continue;
        }
        ASSERT_FALSE(picture.isNull()) << c.name;
        EXPECT_EQ(picture.width(), c.rewritten ? 6 : 4) << c.name;
        EXPECT_EQ(picture.pixelColor(0, 0), c.colour) << c.name;
    }
    // Asked for again, and decoded ahead again once decoded: the same.
    cache.preload(ahead);
    EXPECT_EQ(cache.picture(QStringLiteral("ahead.bmp")).pixelColor(0, 0), QColor(Qt::red));
}

} // namespace
} // namespace z3
