// The compiled-in application icon: the window, the tray and the About box
// get a drawing made for the size they ask for, not one scaled from another.
#include "ui/common/AppIdentity.h"

#include <QImage>
#include <gtest/gtest.h>

namespace z3 {
namespace {

TEST(AppIcon, EveryThemeSizeHasItsOwnDrawing)
{
    const QIcon icon = applicationIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage drawn(QStringLiteral(":/icons/%1x%1/apps/zerrat-z3.png").arg(size));
        ASSERT_EQ(drawn.size(), QSize(size, size)) << size;
        const QImage shown = icon.pixmap(QSize(size, size)).toImage();
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32))
            << size;
        // A plate that fills the square, transparent only beyond its cut
        // corners.
        EXPECT_EQ(qAlpha(drawn.pixel(size / 2, size / 2)), 255) << size;
        EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0) << size;
    }
}

} // namespace
} // namespace z3
