// The flat-colour test skin is a fixture for pixel tests of painting: each
// picture must decode to its listed colour everywhere, close enough that no
// two pictures can be mistaken for each other, and its layouts must load.
#include "core/ini/ProfileFile.h"
#include "core/skin/SkinFiles.h"
#include "core/skin/SkinLoader.h"
#include "core/skin/SkinRowReader.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/skin/SkinPicture.h"
#include "platform/skin/WindowShape.h"
#include "support/RecordingProgramUi.h"

#include <QColor>
#include <cstdlib>
#include <gtest/gtest.h>

namespace z3 {
namespace {

// The test skin sits one directory above Z3_APP_DIR, which the build supplies.
const std::string kTestSkin = std::string(Z3_APP_DIR) + "/../test-skin";

// Sums the absolute differences of red, green and blue and ignores alpha. For example, (10,20,30)
// against (13,18,30) gives 3+2+0 = 5, which is inside the tolerance of 6 used below.
int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

TEST(TestSkin, EveryPictureIsItsListedColourAndTheColoursStayApart)
{
    PosixFileSystem files;
    const auto colours = ProfileFile::load(files, kTestSkin + "/colors.ini");
    // Each key of the COLORS section names a picture file in the skin, and its value is the colour
    // that picture must show. At least 20 are required so the pairwise check below has enough
    // pictures to compare.
    const auto names = colours.keys("COLORS");
    ASSERT_GE(names.size(), 20u);
    std::vector<std::pair<std::string, QRgb>> listed;
    for (const auto& name : names) {
        const QRgb colour = QColor(QString::fromStdString(colours.read("COLORS", name, 16))).rgb();
        const QImage image = SkinPicture::decode(QString::fromStdString(kTestSkin + "/" + name));
        ASSERT_FALSE(image.isNull()) << name;
        // Both corners and the centre are sampled. Each must come within 6 of the listed colour,
        // which allows for small decoding differences but no real detail.
        for (const QPoint at : {QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1),
                 QPoint(image.width() / 2, image.height() / 2)})
            EXPECT_LE(distance(image.pixel(at), colour), 6) << name;
        // Mask pictures are left out of the pairwise check, so only the pictures that get painted
        // need colours that differ.
        if (name.find("mask") == std::string::npos)
            listed.emplace_back(name, colour);
    }
    // Each unordered pair is compared once. A gap above 60 is far wider than the 6 allowed per
    // picture, so a pixel test cannot take one picture for another.
    for (size_t a = 0; a < listed.size(); ++a)
        for (size_t b = a + 1; b < listed.size(); ++b)
            EXPECT_GT(distance(listed[a].second, listed[b].second), 60)
                << listed[a].first << " vs " << listed[b].first;
}

TEST(TestSkin, LayoutsLoadOnAGrid)
{
    test::RecordingProgramUi sink;
    PosixFileSystem files;
    SkinRowReader reader(files, sink);
    SkinLoader loader(reader, kTestSkin);
    SkinLayouts layouts;
    ASSERT_TRUE(loader.loadLayouts(layouts));
    ASSERT_TRUE(loader.loadWarningLayout(layouts.warning));
    // Both layout loads must succeed without showing anything on the recording UI, so the skin
    // loads without warnings.
    EXPECT_TRUE(sink.shown().empty());
    // The main rows lie on a grid 10 cells wide, with 80-pixel cells and an inset of 4. Cell 79 is
    // column 9, row 7, so x = 9*80+4 = 724, y = 7*80+4 = 564, and the width is 72.
    for (int i : {0, 9, 10, 79}) {
        const auto& r = layouts.main[static_cast<size_t>(i)];
        EXPECT_EQ(r.x, (i % 10) * 80 + 4) << i;
        EXPECT_EQ(r.y, (i / 10) * 80 + 4) << i;
        EXPECT_EQ(r.width, 72) << i;
    }
    EXPECT_EQ(layouts.main[0].label, "L0");
    // The colour layout's first entry shares its x with main cell 20, the first cell of the third
    // grid row.
    EXPECT_EQ(layouts.colour[0].x, layouts.main[20].x);
    EXPECT_EQ(layouts.functionLabels[54], "F54");
    EXPECT_EQ(layouts.warning[0].label, "W0");
}

TEST(TestSkin, MainWindowShapeCutsTheMaskAndThreeOfTheFourControls)
{
    SilentProgramUi sink;
    PosixFileSystem files;
    SkinRowReader reader(files, sink);
    SkinLayouts layouts;
    ASSERT_TRUE(SkinLoader(reader, kTestSkin).loadLayouts(layouts));
    const auto shape
        = WindowShape::load(QString::fromStdString(kTestSkin + "/main_mask.jpg"), layouts.controls);
    // A mask that decodes gives a shaped window whose mask size is the mask picture's own 800x640.
    ASSERT_TRUE(shape.isShaped());
    EXPECT_EQ(shape.maskSize, QSize(800, 640));
    // The mask's light top-left square is outside; everything else inside.
    EXPECT_FALSE(shape.outline.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.outline.contains(QPoint(9, 9)));
    EXPECT_TRUE(shape.outline.contains(QPoint(10, 0)));
    EXPECT_TRUE(shape.outline.contains(QPoint(799, 639)));
    // Cells 40..43 hold the repeat count edit, the name edit and the lists:
    // only the repeat count edit stays in the repaint area.
    const auto centre = [&](MacroPageControl control) {
        // Control centres are taken from the loaded layouts, so the checks follow the skin's cells
        // rather than fixed coordinates.
        const auto& r = layouts.controls[control];
        return QPoint(r.x + r.width / 2, r.y + r.height / 2);
    };
    EXPECT_TRUE(shape.repaintArea.contains(centre(MacroPageControl::RepeatCountEdit)));
    for (const auto control :
        {MacroPageControl::NameEdit, MacroPageControl::MacroList, MacroPageControl::EventList}) {
        // The other three controls lie inside the outline but outside the repaint area.
        EXPECT_FALSE(shape.repaintArea.contains(centre(control)));
        EXPECT_TRUE(shape.outline.contains(centre(control)));
    }
    EXPECT_FALSE(shape.repaintArea.contains(QPoint(0, 0)));

    // A mask file that does not exist gives an unshaped result with an empty outline, not an
    // error.
    const auto unshaped
        = WindowShape::load(QString::fromStdString(kTestSkin + "/missing.jpg"), layouts.controls);
    EXPECT_FALSE(unshaped.isShaped());
    EXPECT_TRUE(unshaped.outline.isEmpty());
}

} // namespace
} // namespace z3
