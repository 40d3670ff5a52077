// Checks the skin and installation data the builder wrote into the program
// folder: every file the program reads is there and decodes, every region
// sits where its role needs it, labels fit at the program's font, and the
// config.ini presets and default macros are usable.
#include "core/ini/ProfileFile.h"
#include "core/macro/MacroFile.h"
#include "core/macro/MacroStore.h"
#include "core/skin/SkinFiles.h"
#include "core/skin/SkinLoader.h"
#include "core/skin/SkinRowReader.h"
#include "core/text/DecimalPrefix.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/skin/MaskRegion.h"
#include "platform/skin/SkinPicture.h"
#include "support/RecordingProgramUi.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QProcess>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace z3 {
namespace {

using RecordingSink = test::RecordingProgramUi;

// Fixture for the installed default skin: SetUp loads every layout set and the main window's
// outline before each test, and the tests read m_layouts and m_outline only after both loaded.
class DefaultSkin : public testing::Test {
protected:
    void SetUp() override
    {
        // m_sink collects whatever the reader or loader shows, and the check below requires that
        // nothing was shown, so a skin that loads with complaints still fails.
        SkinRowReader reader(m_files, m_sink);
        SkinLoader loader(reader, kSkins);
        // An ASSERT failing in SetUp makes gtest skip the test body, so no check ever runs on
        // half-loaded layouts.
        ASSERT_TRUE(loader.loadLayouts(m_layouts));
        ASSERT_TRUE(loader.loadWarningLayout(m_layouts.warning));
        ASSERT_TRUE(m_sink.shown().empty());
        // The outline is built from the main mask picture, and insideWindow tests regions against
        // it, so a mask that cannot be read stops the fixture here.
        const auto outline = loadWindowRegion(picture(skin_files::kMainMask));
        ASSERT_TRUE(outline);
        m_outline = *outline;
    }

    // Joins the skin folder and a file name, so a name such as skin_main.ini becomes kSkins +
    // "/skin_main.ini".
    static QString picture(std::string_view name)
    {
        return QString::fromStdString(kSkins + "/" + std::string(name));
    }

    // Every pixel of the rectangle is inside the window's outline.
    bool insideWindow(const HitRegion& r) const
    {
        // Scans the rectangle row by row and returns at the first pixel outside the outline. A
        // region of zero width or height has no pixels and counts as inside, which is why the role
        // checks also demand positive sizes.
        for (int32_t y = r.y; y < r.y + r.height; ++y)
            for (int32_t x = r.x; x < r.x + r.width; ++x)
                if (!m_outline.contains(x, y))
                    return false;
        return true;
    }

    // Half-open test on both axes: rectangles that only touch do not overlap. With x = 0, width 10
    // and x = 10, width 5, the test 10 < 10 is false.
    static bool overlap(const HitRegion& a, const HitRegion& b)
    {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    // The skin folder sits under the program folder Z3_APP_DIR, where the builder wrote it.
    static inline const std::string kSkins = std::string(Z3_APP_DIR) + "/skins";
    PosixFileSystem m_files;
    RecordingSink m_sink;
    SkinLayouts m_layouts;
    WindowRegion m_outline;
};

// Every listed file must exist, and every full-window picture must have the main mask's size, so
// the painted surface and the window shape match pixel for pixel.
TEST_F(DefaultSkin, EveryPictureDecodesAndEachSurfaceHasOneSize)
{
    for (const auto name : skin_files::kAll)
        EXPECT_TRUE(QFileInfo::exists(picture(name))) << name;
    const QSize window = SkinPicture::size(picture(skin_files::kMainMask));
    ASSERT_TRUE(window.isValid());
    // The region made from the mask must report the same width and height as the mask picture
    // itself.
    EXPECT_EQ(window, QSize(m_outline.width(), m_outline.height()));
    // Each of the three pages has a normal, an over and a down picture, and all nine must have the
    // window's size.
    for (const auto& page : {skin_files::kMainPage, skin_files::kAdvancedPage, skin_files::kColourPage})
        for (const auto name : {page.normal, page.over, page.down})
            EXPECT_EQ(SkinPicture::decode(picture(name)).size(), window) << name;
    for (const auto name : {skin_files::kLedPreviewDark, skin_files::kLedPreviewBlue})
        EXPECT_EQ(SkinPicture::decode(picture(name)).size(), window) << name;
    // The outline is not a plain rectangle, and its corners are cut.
    EXPECT_FALSE(m_outline.contains(0, 0));
    // The centre is inside while the corner is cut, so the mask is neither empty nor a full
    // rectangle.
    EXPECT_TRUE(m_outline.contains(window.width() / 2, window.height() / 2));

    // The warning window has its own mask and size, and its pictures are held to that size in the
    // same way.
    const QSize warning = SkinPicture::size(picture(skin_files::kWarningMask));
    const auto warningOutline = loadWindowRegion(picture(skin_files::kWarningMask));
    ASSERT_TRUE(warningOutline);
    EXPECT_FALSE(warningOutline->isEmpty());
    for (const auto name : {skin_files::kWarningNormal, skin_files::kWarningOver})
        EXPECT_EQ(SkinPicture::decode(picture(name)).size(), warning) << name;
}

TEST_F(DefaultSkin, MenuPicturesFitTheirWindowsAndRows)
{
    // The function menu: ten rows in a 300 x 300 window, its shape one line
    // taller than the rows; the advanced menu: twelve rows in 300 x 400.
    const struct {
        // Each entry pairs a menu's mask with its pictures, its row count and the window it has to
        // fit.
        std::string_view mask;
        skin_files::PagePictures pictures;
        int rows;
        QSize window;
    } menus[] = {{skin_files::kMenuMask, skin_files::kMenu, 10, {300, 300}},
        {skin_files::kAdvancedMenuMask, skin_files::kAdvancedMenu, 12, {300, 400}}};
    for (const auto& menu : menus) {
        const QSize mask = SkinPicture::size(picture(menu.mask));
        // Integer division rounds down, so a mask 305 high over 10 rows gives rows of 30.
        const int rowHeight = mask.height() / menu.rows;
        // Each row must hold one line of text at the program's font plus 6 pixels of room.
        EXPECT_GE(rowHeight, QFontMetrics(QFont("宋体", 10)).height() + 6) << menu.mask;
        EXPECT_LE(mask.width(), menu.window.width()) << menu.mask;
        // The + 1 is the extra line by which the shape is taller than the rows. For example, 10
        // rows of 29 plus 1 gives 291, which fits a window 300 high.
        EXPECT_LE(menu.rows * rowHeight + 1, menu.window.height()) << menu.mask;
        for (const auto name : {menu.pictures.normal, menu.pictures.over, menu.pictures.down}) {
            const QSize size = SkinPicture::decode(picture(name)).size();
            // The pictures may be larger than the mask but never smaller, so every row has pixels
            // to copy.
            EXPECT_GE(size.width(), mask.width()) << name;
            EXPECT_GE(size.height(), menu.rows * rowHeight + 1) << name;
        }
    }
}

TEST_F(DefaultSkin, RegionsWithARoleArePlacedInsideTheWindowWithoutOverlaps)
{
    const auto& main = m_layouts.main;
    // These ten main regions must be empty; each of the other 70 of the 80 needs a positive size
    // and must lie wholly inside the window.
    std::set<int> unused = {36, 37, 38, 39, 40, 75, 76, 77, 78, 79};
    for (int i = 0; i < 80; ++i) {
        const auto& r = main[static_cast<size_t>(i)];
        if (unused.count(i) != 0) {
            // A zero product lets either the width or the height be zero.
            EXPECT_EQ(r.width * r.height, 0) << "region " << i << " has no role";
            continue;
        }
        EXPECT_GT(r.width, 0) << i;
        EXPECT_GT(r.height, 0) << i;
        EXPECT_TRUE(insideWindow(r)) << "main region " << i;
    }
    // What one page hit-tests must never overlap, or a press would go to
    // the lower-numbered region.
    const auto expectApart = [&](const std::vector<HitRegion>& regions, const char* page) {
        for (size_t a = 0; a < regions.size(); ++a)
            for (size_t b = a + 1; b < regions.size(); ++b)
                EXPECT_FALSE(overlap(regions[a], regions[b])) << page << ": " << a << " and " << b;
    };
    // The main page hit-tests the first 65 main regions. The erase takes out indices 36 through
    // 40, which have no role.
    std::vector<HitRegion> mainPage(main.begin(), main.begin() + 65);
    mainPage.erase(mainPage.begin() + 36, mainPage.begin() + 41); // 36..40: no role
    expectApart(mainPage, "main page");
    // The colour page checks the first 17 main regions plus the first four colour regions, and the
    // macro page checks the same 17 plus the first seven advanced regions.
    std::vector<HitRegion> colourPage(main.begin(), main.begin() + 17);
    colourPage.insert(colourPage.end(), m_layouts.colour.begin(), m_layouts.colour.begin() + 4);
    expectApart(colourPage, "colour page");
    std::vector<HitRegion> advancedPage(main.begin(), main.begin() + 17);
    advancedPage.insert(advancedPage.end(), m_layouts.advanced.begin(), m_layouts.advanced.begin() + 7);
    expectApart(advancedPage, "macro page");
    for (const auto& r : m_layouts.colour)
        EXPECT_TRUE(insideWindow(r)) << r.label;
    for (const auto& r : m_layouts.advanced)
        EXPECT_TRUE(insideWindow(r)) << r.label;
    // Each control rectangle becomes a HitRegion with an empty label, so the same inside and
    // overlap checks apply. No control may cover any region of the macro page.
    for (const auto& c : m_layouts.controls.rects) {
        EXPECT_TRUE(insideWindow({c.x, c.y, c.width, c.height, ""}));
        for (const auto& r : advancedPage)
            EXPECT_FALSE(overlap(r, {c.x, c.y, c.width, c.height, ""})) << r.label;
    }
    // The knob is copied at the size of a slider position.
    const QSize knob = SkinPicture::size(picture(skin_files::kDpiSliderKnob));
    // Regions 45 through 64 are the slider positions; the knob must be at least as wide and as
    // tall as each of them.
    for (int region = 45; region <= 64; ++region) {
        EXPECT_GE(knob.width(), main[static_cast<size_t>(region)].width) << region;
        EXPECT_GE(knob.height(), main[static_cast<size_t>(region)].height) << region;
    }
}

TEST_F(DefaultSkin, LabelsAreThereAndFitAtTheProgramsFont)
{
    const QFontMetrics metrics(QFont("宋体", 10));
    const auto fits = [&](const std::string& text, int width) {
        return metrics.horizontalAdvance(QString::fromStdString(text)) <= width;
    };
    // Only these main regions must carry a label, and each label must fit the region's width at
    // the program's font.
    for (int i : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 23, 24, 31, 32, 33}) {
        const auto& r = m_layouts.main[static_cast<size_t>(i)];
        EXPECT_FALSE(r.label.empty()) << i;
        EXPECT_TRUE(fits(r.label, r.width)) << i << " " << r.label;
    }
    // These are the function codes the skin has to label. Each text must fit both a button box and
    // a menu row.
    const std::set<int> offered = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23,
        24, 25, 26, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};
    // Button boxes draw text 5 pixels in from their left edge, so a box 80 wide leaves 75 pixels
    // for text.
    const int slotWidth = m_layouts.main[17].width - 5;
    for (int code : offered) {
        const auto& text = m_layouts.functionLabels[static_cast<size_t>(code)];
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_TRUE(fits(text, slotWidth)) << code << " " << text;
        // A menu row offers the menu mask's width less 24 pixels; a mask 200 wide leaves 176.
        EXPECT_TRUE(fits(text, SkinPicture::size(picture(skin_files::kMenuMask)).width() - 24)) << text;
    }
    for (const auto& r : m_layouts.colour)
        EXPECT_TRUE(fits(r.label, r.width)) << r.label;
    for (const auto& r : m_layouts.advanced)
        EXPECT_TRUE(fits(r.label, r.width)) << r.label;
    // Every warning region needs a label, unlike the main regions, where only the listed ones must
    // have one.
    for (const auto& r : m_layouts.warning) {
        EXPECT_FALSE(r.label.empty());
        EXPECT_TRUE(fits(r.label, r.width)) << r.label;
    }
    // The status line holds the longest prompt.
    EXPECT_TRUE(fits("配置完成，请点击鼠标第[6]键运行驱动", m_layouts.main[1].width));
}

// Runs the builder for a fresh program folder (the build's own config.ini
// may hold a developer's settings by now).
class DefaultInstallData : public testing::Test {
protected:
    // Runs the builder on the temporary folder with Qt's offscreen platform, so it can draw
    // without a display.
    bool runBuilder()
    {
        QProcess builder;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        builder.setProcessEnvironment(environment);
        // Z3_SKIN_BUILDER names the builder executable, and "--app" points it at this test's own
        // folder.
        builder.start(Z3_SKIN_BUILDER, {"--app", QString::fromStdString(m_app.path().string())});
        // waitForFinished returns false on a timeout or a failed start, so a builder that hangs or
        // is missing counts as a failure after 60 seconds. Success also needs a normal exit with
        // code 0.
        return builder.waitForFinished(60000) && builder.exitStatus() == QProcess::NormalExit
            && builder.exitCode() == 0;
    }

    // Each test gets its own temporary program folder, so files left by earlier runs cannot hide a
    // missing default.
    test::TempDir m_app;
    PosixFileSystem m_files;
};

// The first run writes config.ini and a Macro.dat that is a byte copy of skins/defMacro.dat. The
// test then puts user content in both files and a stale skin file. The second run must leave the
// user files alone and rewrite the skin.
TEST_F(DefaultInstallData, ConfigAndMacrosAreWrittenOnlyWhenMissing)
{
    ASSERT_TRUE(runBuilder());
    const std::string config = test::readFile(m_app.file("config.ini"));
    EXPECT_NE(config.find("[CfgReset5]"), std::string::npos);
    EXPECT_EQ(test::readFile(m_app.file("Macro.dat")), test::readFile(m_app.file("skins/defMacro.dat")));
    test::writeFile(m_app.file("config.ini"), "[Init]\nCurConfig=4\n");
    test::writeFile(m_app.file("Macro.dat"), "[Macros]\nmacroNum=0\n");
    test::writeFile(m_app.file("skins/skin_main.ini"), "stale");
    ASSERT_TRUE(runBuilder());
    EXPECT_EQ(test::readFile(m_app.file("config.ini")), "[Init]\nCurConfig=4\n");
    EXPECT_EQ(test::readFile(m_app.file("Macro.dat")), "[Macros]\nmacroNum=0\n");
    EXPECT_NE(test::readFile(m_app.file("skins/skin_main.ini")), "stale") << "the skin itself is rewritten";
}

TEST_F(DefaultInstallData, PresetsAreCompleteAndKeepTheRulesOfTheModel)
{
    ASSERT_TRUE(runBuilder());
    PosixFileSystem& files = m_files;
    const auto config = ProfileFile::load(files, m_app.file("config.ini"));
    ASSERT_TRUE(config.readable());
    // CurConfig in a freshly written config.ini must read "1".
    EXPECT_EQ(config.read("Init", "CurConfig", 4), "1");
    // keys() is compared as a vector, so every section must hold exactly these 17 keys in this
    // order.
    const std::vector<std::string> keys
        = {"K1", "K2", "K3", "K4", "K5", "K6", "DPI_LEVEL", "WHEEL_STATUS", "DPI_SET1", "DPI_SET_EN1",
            "DPI_SET2", "DPI_SET_EN2", "DPI_SET3", "DPI_SET_EN3", "DPI_SET4", "DPI_SET_EN4", "LED_STATUS"};
    // Five user profiles and four presets make nine sections in all; there are presets only for
    // profiles 2 to 5.
    std::vector<std::string> sections = {"Config1", "Config2", "Config3", "Config4", "Config5"};
    for (const char* preset : {"CfgReset2", "CfgReset3", "CfgReset4", "CfgReset5"})
        sections.emplace_back(preset);
    // Holds each section's full list of values. Equal lists collapse into one, so the final size
    // counts the different settings.
    std::set<std::vector<std::string>> distinct;
    // Holds the highest macro index any button names, and stays at -1 when no button names a
    // macro.
    int highestMacro = -1;
    const std::set<int> offered = {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26,
        31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44};
    for (const auto& section : sections) {
        EXPECT_EQ(config.keys(section), keys) << section;
        const auto value
            = [&](const std::string& key) { return decimalPrefix(config.read(section, key, 9)); };
        bool leftButton = false;
        for (int b = 1; b <= 6; ++b) {
            // Codes from 41 upward name macros, with 41 as macro 0. A button set to 44 makes
            // highestMacro 3, so at least four macros must load.
            if (value("K" + std::to_string(b)) >= 41)
                highestMacro = std::max(highestMacro, value("K" + std::to_string(b)) - 41);
            EXPECT_TRUE(offered.count(value("K" + std::to_string(b))) != 0) << section;
            leftButton = leftButton || value("K" + std::to_string(b)) == 1;
        }
        // Some button in each section must carry code 1.
        EXPECT_TRUE(leftButton) << section << " keeps a left button";
        const int level = value("DPI_LEVEL");
        // DPI_LEVEL picks one of the stages 0 to 3. The ASSERT keeps the key built below within
        // DPI_SET_EN1 to DPI_SET_EN4; level 2, for example, checks DPI_SET_EN3.
        ASSERT_TRUE(level >= 0 && level <= 3) << section;
        EXPECT_EQ(value("DPI_SET_EN" + std::to_string(level + 1)), 1)
            << section << ": the active stage is enabled";
        // Each of the four stage settings must lie in 0 to 4.
        for (int s = 1; s <= 4; ++s)
            EXPECT_TRUE(
                value("DPI_SET" + std::to_string(s)) >= 0 && value("DPI_SET" + std::to_string(s)) <= 4);
        EXPECT_TRUE(value("LED_STATUS") >= 0 && value("LED_STATUS") <= 3) << section;
        std::vector<std::string> values;
        for (const auto& key : keys)
            values.push_back(config.read(section, key, 9));
        distinct.insert(values);
        // Each user profile starts as its preset.
        if (!section.starts_with("CfgReset"))
            continue;
        for (const auto& key : keys) {
            EXPECT_EQ(config.read(section, key, 9), config.read("Config" + section.substr(8), key, 9)) << key;
        }
    }
    // The nine sections give five distinct lists. Config2 to Config5 repeat their presets, so
    // Config1 and the four presets must all differ.
    EXPECT_EQ(distinct.size(), 5u) << "profile 1 and the four presets differ";

    // The default macros load; presets refer only to macros that exist.
    for (const auto& path : {m_app.file("skins/defMacro.dat"), m_app.file("Macro.dat")}) {
        MacroStore store;
        RecordingSink messages;
        loadMacroFile(store, files, path, messages);
        EXPECT_TRUE(messages.shown().empty()) << path;
        // The count must exceed the highest index referred to. With highestMacro at -1, even an
        // empty store passes.
        EXPECT_GT(store.count(), highestMacro) << path;
        // Every loaded macro needs a name and at least one event.
        for (int i = 0; i < store.count(); ++i) {
            EXPECT_FALSE(store.record(i).nameView().empty()) << path << " " << i;
            EXPECT_GT(store.record(i).eventCount, 0) << path << " " << i;
        }
    }
}

} // namespace
} // namespace z3
