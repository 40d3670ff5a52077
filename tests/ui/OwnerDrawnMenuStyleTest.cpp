// The owner-drawn look on real menus: sizes as laid out by QMenu and pixels
// from the painted menu.
#include "ui/popups/OwnerDrawnMenuStyle.h"

#include <QImage>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace z3 {
namespace {

QImage paintedMenu(QMenu& menu)
{
    menu.popup(QPoint(40, 40));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
    return menu.grab().toImage();
}

QRgb rgb(int red, int green, int blue)
{
    return qRgb(red, green, blue);
}

class OwnerDrawnMenuTest : public ::testing::Test {
protected:
    QMenu menu;
    QAction* show = menu.addAction(QStringLiteral("显示界面   "));
    QAction* exit = menu.addAction(QStringLiteral("退出驱动"));
};

TEST_F(OwnerDrawnMenuTest, ItemsAreTwentyHighAndAsWideAsTheWidestText)
{
    applyOwnerDrawnMenuStyle(menu);
    menu.ensurePolished();
    menu.adjustSize();
    const QRect first = menu.actionGeometry(show);
    const QRect second = menu.actionGeometry(exit);
    EXPECT_EQ(first.height(), 20);
    EXPECT_EQ(second.height(), 20);
    EXPECT_EQ(second.top(), first.bottom() + 1);
    // The widest text, "显示界面   ", is 7 characters; every item takes it.
    EXPECT_EQ(first.width(), 56);
    EXPECT_EQ(second.width(), 56);
}

TEST_F(OwnerDrawnMenuTest, BackgroundGradientAndWhiteText)
{
    applyOwnerDrawnMenuStyle(menu);
    menu.setActiveAction(exit);
    const QImage image = paintedMenu(menu);
    const QRect plain = menu.actionGeometry(show);
    const QRect selected = menu.actionGeometry(exit);

    // Left of the text indent the item shows its background or gradient.
    EXPECT_EQ(image.pixel(plain.left() + 3, plain.top() + 2), rgb(0, 120, 153));
    EXPECT_EQ(image.pixel(selected.left(), selected.top()), rgb(0, 0, 0)); // outline
    for (int line = 0; line < 18; ++line)
        EXPECT_EQ(image.pixel(selected.left() + 3, selected.top() + 1 + line), rgb(0, 14 * line, 255))
            << line;

    // Text is white, drawn from 10 pixels right of the item's left edge:
    // neither the background nor the gradient has any red, smoothed white
    // text has plenty.
    const auto whiteIn = [&](const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += qRed(image.pixel(x, y)) > 160;
        return count;
    };
    EXPECT_GT(whiteIn(plain.adjusted(10, 0, 0, 0)), 20);
    EXPECT_EQ(whiteIn(QRect(plain.left(), plain.top(), 9, plain.height())), 0);
    EXPECT_GT(whiteIn(selected.adjusted(10, 0, 0, 0)), 20);
}

TEST(OwnerDrawnMenu, SeparatorsAreOnePixelHighAndIndentedFrames)
{
    QMenu menu;
    QAction* before = menu.addAction(QStringLiteral("修改延迟"));
    QAction* separator = menu.addSeparator();
    menu.addAction(QStringLiteral("删除此项"));
    applyOwnerDrawnMenuStyle(menu);
    const QImage image = paintedMenu(menu);
    const QRect line = menu.actionGeometry(separator);
    EXPECT_EQ(line.height(), 1);
    EXPECT_EQ(line.top(), menu.actionGeometry(before).bottom() + 1);
    EXPECT_EQ(image.pixel(line.left() + 25, line.top()), rgb(0, 0, 255));
    EXPECT_EQ(image.pixel(line.right(), line.top()), rgb(0, 0, 255));
    EXPECT_NE(image.pixel(line.left() + 24, line.top()), rgb(0, 0, 255));
}

TEST(OwnerDrawnMenu, MenusOfAnySizeAndDepthAreStyledWhole)
{
    // Far more items than the two given menus hold, nested three deep, with
    // one submenu shared by two items and a menu that holds itself.
    QMenu top;
    QMenu shared(QStringLiteral("按下  "));
    shared.addAction(QStringLiteral("释放"));
    std::vector<std::unique_ptr<QMenu>> owned;
    for (int i = 0; i < 40; ++i) {
        auto sub = std::make_unique<QMenu>(QStringLiteral("左键   %1").arg(i));
        for (int j = 0; j < 5; ++j)
            sub->addAction(QStringLiteral("右键%1").arg(j));
        sub->addMenu(&shared);
        top.addMenu(sub.get());
        owned.push_back(std::move(sub));
    }
    top.addMenu(&top);
    applyOwnerDrawnMenuStyle(top);

    EXPECT_EQ(top.style(), &ownerDrawnMenuStyle());
    EXPECT_EQ(shared.style(), &ownerDrawnMenuStyle());
    for (const auto& sub : owned)
        EXPECT_EQ(sub->style(), &ownerDrawnMenuStyle());
    top.ensurePolished();
    top.adjustSize();
    // "左键   39" is 7 units.
    EXPECT_EQ(top.actionGeometry(top.actions().front()).size(), QSize(56, 20));
}

} // namespace
} // namespace z3
