// Checks the English skin the builder wrote beside the Chinese one: the same
// files, regions and window shapes, every label in both languages, and no
// English text cut, neither the labels the program draws at its font nor
// the captions the builder draws into the pictures.
#include "LayoutFiles.h"
#include "SkinCaptions.h"
#include "core/skin/SkinFiles.h"
#include "core/skin/SkinLoader.h"
#include "core/skin/SkinRowReader.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/skin/LabelFont.h"
#include "platform/skin/SkinPicture.h"
#include "support/RecordingProgramUi.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace z3 {
namespace {

using namespace skin_builder;

// Both skins are read from the program folder the builder filled.
const std::string kAppDir = Z3_APP_DIR;

// Loads one skin folder's layouts and warning layout, and marks the current test failed if a load
// fails or any message is shown. It returns whatever was loaded either way.
SkinLayouts loadSkin(const std::string& folder)
{
    PosixFileSystem files;
    test::RecordingProgramUi messages;
    SkinRowReader reader(files, messages);
    SkinLoader loader(reader, kAppDir + "/" + folder);
    SkinLayouts layouts;
    EXPECT_TRUE(loader.loadLayouts(layouts)) << folder;
    EXPECT_TRUE(loader.loadWarningLayout(layouts.warning)) << folder;
    EXPECT_TRUE(messages.shown().empty()) << folder;
    return layouts;
}

// Chinese characters (and their full-width punctuation) in an English text
// show a label that was copied, not translated.
bool hasChinese(const std::string& text)
{
    // Any code unit at or above 0x2E80 counts. CJK characters and full-width punctuation lie in
    // that range, while plain ASCII English stays far below it.
    for (const QChar c : QString::fromStdString(text))
        if (c.unicode() >= 0x2E80)
            return true;
    return false;
}

// Both skins are loaded once for the whole suite and shared by its tests. The raw pointers live
// from SetUpTestSuite until TearDownTestSuite.
class EnglishSkin : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_chinese = new SkinLayouts(loadSkin("skins"));
        s_english = new SkinLayouts(loadSkin("skins-en"));
    }
    static void TearDownTestSuite()
    {
        delete s_chinese;
        delete s_english;
    }

    // Joins the program folder, the skin folder and a file name, for example kAppDir +
    // "/skins-en/" + name.
    static QString picture(const std::string& folder, std::string_view name)
    {
        return QString::fromStdString(kAppDir + "/" + folder + "/" + std::string(name));
    }

    // Every layout set of both skins side by side, region by region.
    struct Pair {
        // zh and en are references into the suite's loaded layouts, so a Pair must not outlive
        // TearDownTestSuite.
        std::string where;
        const HitRegion& zh;
        const HitRegion& en;
    };
    // Walks each set by the Chinese set's length and pairs entry i of both skins under a name such
    // as "colour 2".
    static std::vector<Pair> regionPairs()
    {
        std::vector<Pair> pairs;
        const auto add = [&](const char* set, const auto& zh, const auto& en) {
            for (size_t i = 0; i < zh.size(); ++i)
                pairs.push_back({std::string(set) + " " + std::to_string(i), zh[i], en[i]});
        };
        add("main", s_chinese->main, s_english->main);
        add("colour", s_chinese->colour, s_english->colour);
        add("macro page", s_chinese->advanced, s_english->advanced);
        add("warning", s_chinese->warning, s_english->warning);
        return pairs;
    }

    static inline SkinLayouts* s_chinese = nullptr;
    static inline SkinLayouts* s_english = nullptr;
};

// Every file must exist in the English folder. Only .jpg and .bmp pictures are compared, and by
// size alone, since their painted captions differ.
TEST_F(EnglishSkin, HasEveryFileAndTheSameWindowShapes)
{
    for (const auto name : skin_files::kAll) {
        ASSERT_TRUE(QFileInfo::exists(picture("skins-en", name))) << name;
        if (name.ends_with(".jpg") || name.ends_with(".bmp")) {
            EXPECT_EQ(SkinPicture::size(picture("skins-en", name)), SkinPicture::size(picture("skins", name)))
                << name;
        }
    }
    // The outlines and the menus' sizes come from the masks: the same bytes
    // give the same windows.
    for (const auto name : {skin_files::kMainMask, skin_files::kWarningMask, skin_files::kMenuMask,
             skin_files::kAdvancedMenuMask})
        EXPECT_EQ(test::readFile(picture("skins-en", name).toStdString()),
            test::readFile(picture("skins", name).toStdString()))
            << name;
    // The default macros are data, the same in either language.
    EXPECT_EQ(test::readFile(picture("skins-en", skin_files::kDefaultMacros).toStdString()),
        test::readFile(picture("skins", skin_files::kDefaultMacros).toStdString()));
}

TEST_F(EnglishSkin, RegionsMatchTheChineseSkinAndOnlyLabelsDiffer)
{
    for (const auto& pair : regionPairs()) {
        // Position and size must match. A label must be present in both skins or in neither, and
        // an English label must contain no Chinese.
        EXPECT_EQ(pair.en.rect(), pair.zh.rect()) << pair.where;
        EXPECT_EQ(pair.en.label.empty(), pair.zh.label.empty())
            << pair.where << ": \"" << pair.zh.label << "\" / \"" << pair.en.label << "\"";
        EXPECT_FALSE(hasChinese(pair.en.label)) << pair.where << ": " << pair.en.label;
    }
    // Control rectangles are compared index by index over the Chinese skin's count.
    for (size_t i = 0; i < s_chinese->controls.rects.size(); ++i)
        EXPECT_EQ(s_english->controls.rects[i], s_chinese->controls.rects[i]) << "control " << i;
    // A function code that has a label in one skin must have one in the other.
    for (size_t code = 0; code < s_chinese->functionLabels.size(); ++code) {
        const std::string& zh = s_chinese->functionLabels[code];
        const std::string& en = s_english->functionLabels[code];
        EXPECT_EQ(en.empty(), zh.empty()) << "function " << code << ": \"" << zh << "\" / \"" << en << "\"";
        EXPECT_FALSE(hasChinese(en)) << "function " << code << ": " << en;
    }
}

TEST_F(EnglishSkin, LabelsFitTheirRegionsAtTheProgramsFont)
{
    // Warning regions are measured with the warning text font, and all other regions with the
    // English label font.
    const QFontMetrics label(labelFont(Language::English));
    const QFontMetrics warning(warningTextFont());
    const auto width = [](const QFontMetrics& metrics, const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
    };
    for (const auto& pair : regionPairs()) {
        const bool inWarning = pair.where.starts_with("warning");
        const QFontMetrics& metrics = inWarning ? warning : label;
        EXPECT_LE(width(metrics, pair.en.label), pair.en.width) << pair.where << ": " << pair.en.label;
        if (!pair.en.label.empty()) {
            // Height is checked only for labels that exist, so an unlabelled region of any height
            // passes.
            EXPECT_LE(metrics.height(), pair.en.height) << pair.where;
        }
    }
    // Function labels: in the button boxes (drawn 5 px from the left edge)
    // and centred in the rows of both menus.
    const int slotWidth = s_english->main[17].width - 5;
    const int menuWidth = SkinPicture::size(picture("skins-en", skin_files::kMenuMask)).width();
    const int advancedMenuWidth
        = SkinPicture::size(picture("skins-en", skin_files::kAdvancedMenuMask)).width();
    // Code 0 is skipped. An empty label measures 0 and always passes.
    for (size_t code = 1; code < s_english->functionLabels.size(); ++code) {
        const int w = width(label, s_english->functionLabels[code]);
        EXPECT_LE(w, slotWidth) << code << " " << s_english->functionLabels[code];
        // Category rows keep room for their arrow at the right edge.
        EXPECT_LE(w, std::min(menuWidth, advancedMenuWidth) - 24)
            << code << " " << s_english->functionLabels[code];
    }
}

// For each language, every caption the builder paints must have text, fit its room in width and
// height, use a pixel size no smaller than kCaptionFloorPixelSize, and have its room inside its
// box.
TEST(SkinPictureCaptions, FitTheirRoomInBothLanguages)
{
    for (const Language language : {Language::Chinese, Language::English}) {
        const auto captions = pictureCaptions(language);
        ASSERT_FALSE(captions.empty());
        for (const PictureCaption& caption : captions) {
            const QFontMetrics metrics(caption.font);
            EXPECT_FALSE(caption.text.isEmpty());
            EXPECT_LE(metrics.horizontalAdvance(caption.text), caption.room.width())
                << qPrintable(caption.text) << " at " << caption.font.pixelSize() << " px";
            EXPECT_LE(metrics.height(), caption.room.height()) << qPrintable(caption.text);
            EXPECT_GE(caption.font.pixelSize(), kCaptionFloorPixelSize) << qPrintable(caption.text);
            EXPECT_TRUE(caption.box.contains(caption.room)) << qPrintable(caption.text);
        }
    }
}

// The builder refuses a layout the program would read otherwise, and then
// writes none of its files.
TEST(SkinLayoutFiles, RowsTheProgramWouldSplitOrCutAreRefused)
{
    // A 300-character label makes the row longer than the program reads.
    const std::string longLabel(300, 'x');
    const struct {
        const char* what;
        const char* name;
        const char* label;
    } cases[] = {
        {"a comma in a label", "save", "Save, then apply"},
        {"a line break in a label", "save", "Save\nnow"},
        {"a comma in a name", "save,it", "Save"},
        {"a row longer than the program reads", "save", longLabel.c_str()},
    };
    // Each case uses a fresh folder and sets only main region 0; every other layout array is
    // value-initialised.
    for (const auto& c : cases) {
        test::TempDir dir;
        PosixFileSystem files;
        std::array<RegionSpec, main_region::kCount> main{};
        main[0] = {c.name, {1, 2, 3, 4}, sameText(c.label)};
        const std::array<SkinText, 55> functions{};
        const std::array<RegionSpec, colour_region::kCount> colour{};
        const AdvancedGeometry advanced{};
        const std::array<RegionSpec, warning_region::kCount> warning{};
        EXPECT_FALSE(writeLayoutFiles(
            files, dir.path().string(), {&main, &functions, &colour, &advanced, &warning}, Language::English))
            << c.what;
        // A refused layout must leave the folder empty, so no file may be written before every row
        // passes.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << c.what;
    }
    // The same layout with a plain label is written.
    test::TempDir dir;
    PosixFileSystem files;
    std::array<RegionSpec, main_region::kCount> main{};
    // The control case uses the same row with a plain label, giving separate Chinese and English
    // texts.
    main[0] = {"save", {1, 2, 3, 4}, {"保存配置", "Save"}};
    const std::array<SkinText, 55> functions{};
    const std::array<RegionSpec, colour_region::kCount> colour{};
    const AdvancedGeometry advanced{};
    const std::array<RegionSpec, warning_region::kCount> warning{};
    ASSERT_TRUE(writeLayoutFiles(
        files, dir.path().string(), {&main, &functions, &colour, &advanced, &warning}, Language::English));
    // With Language::English the row is written as index, name, x, y, width and height, then the
    // English label and a trailing comma.
    EXPECT_NE(test::readFile(dir.file("skin_main.ini")).find("0=save,1,2,3,4,Save,"), std::string::npos);
}

} // namespace
} // namespace z3
