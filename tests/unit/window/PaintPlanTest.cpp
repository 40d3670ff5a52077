/*
 * Checks composePaint, which turns the skin layouts, the ConfigModel and the WindowViewState into
 * a PaintPlan of picture copies, text labels and an optional focus ring. Each `plan()` call
 * recomposes from the current state, so tests change model or view fields and query again. A
 * region counts as showing a picture when the last non-knob copy lands on its top-left with the
 * region's own rect as the source, so a later copy overrides an earlier one, as it would when
 * painted. Labels are matched to regions by rect. The fixture selects profile 1 and places the
 * four DPI stage knobs at regions 45, 50, 55 and 60.
 */
#include "core/window/PaintPlan.h"

#include "WindowFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace z3 {
namespace {

using Picture = PaintPlan::Picture;
using Colour = PaintPlan::Colour;

class PaintPlanTest : public ::testing::Test {
protected:
    PaintPlanTest()
    {
        model.profileIndex = 1;
        // Stage s starts at 45 + 5 × (s − 1): 45, 50, 55 and 60, each the value-0 region of its
        // stage.
        for (int stage = 1; stage <= kStageCount; ++stage)
            model.dpiStageRegion[stage] = 45 + 5 * (stage - 1);
    }

    // Composed fresh each call, so the result always reflects the fixture's current model and
    // view.
    PaintPlan plan() const { return composePaint(layouts, model, view); }

    // The picture the last copy onto main region `i` came from, if any.
    std::optional<Picture> shownFrom(const std::array<HitRegion, 80>& layout, int i) const
    {
        return lastCopyAt(layout[static_cast<size_t>(i)]);
    }
    std::optional<Picture> lastCopyAt(const HitRegion& r) const
    {
        // Overwritten on each match, so the last matching copy wins; knob copies are skipped so
        // only region pictures count.
        std::optional<Picture> found;
        for (const auto& copy : plan().copies)
            if (copy.picture != Picture::Knob && copy.toX == r.x && copy.toY == r.y
                && copy.source == r.rect())
                found = copy.picture;
        return found;
    }
    // The pointer points into `p`, so callers keep the plan in a local variable while they use it;
    // it is null when no label has the region's rect.
    const PaintPlan::Label* labelAt(const HitRegion& r, const PaintPlan& p) const
    {
        for (const auto& label : p.labels)
            if (label.rect == r.rect())
                return &label;
        return nullptr;
    }

    SkinLayouts layouts = test::gridLayouts();
    ConfigModel model;
    WindowViewState view;
};

TEST_F(PaintPlanTest, EachPageUsesItsOwnThreePictures)
{
    // Each page names three pictures (normal, over, down); the cases spot-check one of each.
    EXPECT_EQ(plan().pictures.normal, "main_normal.jpg");
    view.page = Page::Advanced;
    EXPECT_EQ(plan().pictures.over, "advanced_over.jpg");
    view.page = Page::Colour;
    EXPECT_EQ(plan().pictures.down, "color_down_purple.jpg");
}

// Which picture the shared regions 0..16 show, on every page.
TEST_F(PaintPlanTest, SharedRegionsShowTheProfileTheTabAndTheHover)
{
    struct Case {
        const char* name;
        Page page;
        int32_t hover;
        bool pressed;
        int region;
        std::optional<Picture> expected;
    };
    // nullopt means no copy, so the normal picture shows through. The active profile (region 4
    // here) and the shown tab show down; hovering shows over, hovering while pressed shows down,
    // and hovering the active profile still leaves it down.
    const Case cases[] = {
        {"active profile pressed", Page::Colour, kNoRegion, false, 4, Picture::Down},
        {"active profile stays pressed under the pointer", Page::Main, 4, false, 4, Picture::Down},
        {"other profile plain", Page::Main, kNoRegion, false, 5, std::nullopt},
        {"hovered", Page::Advanced, 3, false, 3, Picture::Over},
        {"hovered and pressed", Page::Advanced, 3, true, 3, Picture::Down},
        {"shown tab pressed", Page::Advanced, kNoRegion, false, 10, Picture::Down},
        {"shown tab hovered shows over", Page::Main, 9, false, 9, Picture::Over},
        {"other tab plain", Page::Main, kNoRegion, false, 11, std::nullopt},
    };
    for (const auto& c : cases) {
        view.page = c.page;
        view.hover.main = c.hover;
        view.pressed = c.pressed;
        EXPECT_EQ(shownFrom(layouts.main, c.region), c.expected) << c.name;
    }
}

TEST_F(PaintPlanTest, MainPageOverlaysFollowTheModel)
{
    model.dpiLevel = 2;
    model.dpiStageEnabled[1] = 1;
    model.dpiStageEnabled[3] = 1;
    model.wheelStatus = 1;
    model.dpiStageRegion[2] = 53;
    // The enabled stages 1 and 3 light 27 and 29 (27 + stage − 1), and a non-zero wheel lights 33
    // but not 32.
    EXPECT_EQ(shownFrom(layouts.main, 67), Picture::Down); // level indicator 65 + 2
    EXPECT_EQ(shownFrom(layouts.main, 66), std::nullopt);
    EXPECT_EQ(shownFrom(layouts.main, 27), Picture::Down);
    EXPECT_EQ(shownFrom(layouts.main, 28), std::nullopt);
    EXPECT_EQ(shownFrom(layouts.main, 29), Picture::Down);
    EXPECT_EQ(shownFrom(layouts.main, 33), Picture::Down);
    EXPECT_EQ(shownFrom(layouts.main, 32), std::nullopt);

    // The knob of stage 2: its region's size from the knob's top-left, 7
    // pixels right of the region.
    const auto copies = plan().copies;
    const HitRegion& r = layouts.main[53];
    // Copy fields are the picture, the source rect and the destination x and y; std::find relies
    // on Copy's equality, and stage 2's knob follows `dpiStageRegion[2]` = 53 rather than the
    // fixture's 50.
    const PaintPlan::Copy knob{Picture::Knob, {0, 0, r.width, r.height}, r.x + 7, r.y};
    EXPECT_NE(std::find(copies.begin(), copies.end(), knob), copies.end());
}

TEST_F(PaintPlanTest, PromptButtonBlinksBetweenOverAndDownWhileTheDriverWaits)
{
    model.promptButton = 3;
    EXPECT_EQ(shownFrom(layouts.main, 71), std::nullopt); // driver running
    model.driverRunning = false;
    // Once the driver has stopped, the prompt region alternates with `promptBlinkOn`: down when
    // off, over when on.
    EXPECT_EQ(shownFrom(layouts.main, 71), Picture::Down);
    model.promptBlinkOn = true;
    EXPECT_EQ(shownFrom(layouts.main, 71), Picture::Over);

    // The status label in main region 1 shows the prompt button's number in the brackets only
    // while the blink is on, and a blank when it is off.
    const auto status = *labelAt(layouts.main[1], plan());
    EXPECT_EQ(status.text, "配置完成，请点击鼠标第[3]键运行驱动");
    EXPECT_EQ(status.colour, Colour::Yellow);
    model.promptBlinkOn = false;
    EXPECT_EQ(labelAt(layouts.main[1], plan())->text, "配置完成，请点击鼠标第[ ]键运行驱动");
}

TEST_F(PaintPlanTest, ButtonLabelsShowFunctionsOrMacroNamesIndentedAndRedWhenHovered)
{
    model.buttonFunctionCode[1] = 7;
    model.buttonFunctionCode[2] = 42;
    model.buttonFunctionCode[3] = 55;
    model.buttonFunctionCode[4] = -1;
    model.buttonFunctionCode[5] = 43;
    model.buttonFunctionCode[6] = 52;
    // Macro codes map from 41: 42 is `macroNames[1]` and 43 is index 2, but 2 is not below
    // macroCount 2, so it shows nothing until the count rises to 12; 52 is index 11.
    view.macroNames = {"a", "连发", "vacated", "", "", "", "", "", "", "", "", "last"};
    view.macroCount = 2; // slot 2 was left by a deleted macro
    view.hover.main = 18;
    auto p = plan();
    const auto* first = labelAt(layouts.main[17], p);
    EXPECT_EQ(first->text, "f7");
    // Button labels are placed indented from the left and are white unless hovered; the hovered
    // region 18 is red.
    EXPECT_EQ(first->placement, PaintPlan::Placement::LeftIndented);
    EXPECT_EQ(first->colour, Colour::White);
    EXPECT_EQ(labelAt(layouts.main[18], p)->text, "连发");
    EXPECT_EQ(labelAt(layouts.main[18], p)->colour, Colour::Red);
    EXPECT_EQ(labelAt(layouts.main[19], p)->text, ""); // unknown codes show nothing
    EXPECT_EQ(labelAt(layouts.main[20], p)->text, "");
    EXPECT_EQ(labelAt(layouts.main[21], p)->text, ""); // past the stored macros
    EXPECT_EQ(labelAt(layouts.main[22], p)->text, "");
    view.macroCount = 12;
    p = plan();
    EXPECT_EQ(labelAt(layouts.main[21], p)->text, "vacated");
    EXPECT_EQ(labelAt(layouts.main[22], p)->text, "last");
}

TEST_F(PaintPlanTest, LabelCountsPerPage)
{
    // The counts are pinned, so any label added to or lost from a page fails here.
    EXPECT_EQ(plan().labels.size(), 37u);
    view.page = Page::Advanced;
    EXPECT_EQ(plan().labels.size(), 31u);
    view.page = Page::Colour;
    EXPECT_EQ(plan().labels.size(), 28u);
}

TEST_F(PaintPlanTest, ColourPageShowsTheLedModeTheDpiAndThePreview)
{
    view.page = Page::Colour;
    model.ledStatus = 2;
    model.dpiLevel = 0;
    model.appliedDpiStageValue[1] = 0;
    // The LED mode `ledStatus` lights colour region 2.
    EXPECT_EQ(lastCopyAt(layouts.colour[2]), Picture::Down);
    // The DPI label reads `appliedDpiStageValue` of stage `dpiLevel` + 1, here stage 1, so the
    // label changes when that value goes from 0 to 7.
    EXPECT_EQ(labelAt(layouts.colour[9], plan())->text, "3200");
    model.appliedDpiStageValue[1] = 7;
    EXPECT_EQ(labelAt(layouts.colour[9], plan())->text, "1200");

    struct Case {
        bool dark;
        LedColour colour;
        std::optional<Picture> expected;
    };
    // A dark preview shows LedDark whatever the colour; otherwise each colour picks its own
    // picture, and pink copies nothing.
    const Case cases[] = {{true, LedColour::Red, Picture::LedDark},
        {false, LedColour::Blue, Picture::LedBlue}, {false, LedColour::Pink, std::nullopt},
        {false, LedColour::Red, Picture::Over}, {false, LedColour::Purple, Picture::Down}};
    for (const auto& c : cases) {
        view.ledPreviewDark = c.dark;
        view.ledPreviewColour = c.colour;
        EXPECT_EQ(lastCopyAt(layouts.colour[11]), c.expected) << c.dark << " " << static_cast<int>(c.colour);
    }
}

TEST_F(PaintPlanTest, AdvancedPageShowsRecordingRepeatAndCounts)
{
    view.page = Page::Advanced;
    // Not recording: region 4 has no copy, only its label.
    EXPECT_EQ(lastCopyAt(layouts.advanced[4]), std::nullopt);
    EXPECT_EQ(labelAt(layouts.advanced[4], plan())->text, "录制");
    view.macro.recording = true;
    view.macro.currentMacroRepeats = true;
    view.macro.pressCount = 12;
    view.macro.releaseCount = 3;
    view.hover.advanced = 2;
    const auto p = plan();
    EXPECT_EQ(lastCopyAt(layouts.advanced[4]), Picture::Down);
    // Recording lights region 4 and a repeating macro lights region 6; the press and release
    // counts appear in regions 10 and 11, and the hovered region 2 is red.
    EXPECT_EQ(lastCopyAt(layouts.advanced[6]), Picture::Down);
    EXPECT_EQ(labelAt(layouts.advanced[4], p)->text, "停止");
    EXPECT_EQ(labelAt(layouts.advanced[10], p)->text, "↓12");
    EXPECT_EQ(labelAt(layouts.advanced[11], p)->text, "↑3");
    EXPECT_EQ(labelAt(layouts.advanced[2], p)->colour, Colour::Red);
}

// Values only a hand-edited config.ini can hold draw nothing instead of a
// neighbouring region, and never index outside a layout.
TEST_F(PaintPlanTest, OutOfRangeSettingsDrawNothingWrong)
{
    // Each value lies outside its range: level 4 would be indicator 69; 44 and 65 fall outside the
    // five regions of stages 1 and 2; -3 and 100000 lie outside the layout. Profile 9 and prompt
    // button 7 match no region.
    model.dpiLevel = 4;
    model.dpiStageRegion[1] = 44;
    model.dpiStageRegion[2] = 65;
    model.dpiStageRegion[3] = -3;
    model.dpiStageRegion[4] = 100000;
    model.profileIndex = 9;
    model.driverRunning = false;
    model.promptButton = 7;
    model.wheelStatus = -5;
    for (const auto& copy : plan().copies)
        EXPECT_NE(copy.picture, Picture::Knob);
    // 65..79 holds the level indicators and the prompt regions, so none may be lit.
    for (int region = 65; region < 80; ++region)
        EXPECT_EQ(shownFrom(layouts.main, region), std::nullopt) << region;
    for (const int profile : {9, 13, 0, -1}) {
        model.profileIndex = profile;
        for (int region = 0; region <= 16; ++region)
            if (region != 9) { // the shown page's tab
                EXPECT_EQ(shownFrom(layouts.main, region), std::nullopt) << profile << " " << region;
            }
    }
    EXPECT_EQ(shownFrom(layouts.main, 33), Picture::Down); // any non-zero wheel is "on"

    view.page = Page::Colour;
    // LED modes past the colour page's mode regions must light none of regions 0..10.
    for (const int led : {4, 11, 255}) {
        model.ledStatus = static_cast<uint8_t>(led);
        for (int k = 0; k < 11; ++k)
            EXPECT_EQ(lastCopyAt(layouts.colour[static_cast<size_t>(k)]), std::nullopt) << led;
    }
}

TEST_F(PaintPlanTest, FocusRingSurroundsTheFocusedRegionOfItsLayout)
{
    // With no focus set in the view there is no ring.
    EXPECT_EQ(plan().focusRing, std::nullopt);
    struct Case {
        Page page;
        RegionRef focus;
        std::optional<PixelRect> ring;
    };
    const Case cases[] = {
        {Page::Main, {RegionLayout::Main, 18}, PixelRect{160, 20, 20, 20}},
        {Page::Colour, {RegionLayout::Colour, 2}, PixelRect{40, 400, 20, 20}},
        {Page::Advanced, {RegionLayout::Advanced, 4}, PixelRect{80, 500, 20, 20}},
        // The macro page's controls draw their own focus; a region the
        // layout does not have draws none.
        {Page::Advanced, {RegionLayout::Control, 1}, std::nullopt},
        {Page::Main, {RegionLayout::Main, 80}, std::nullopt},
    };
    for (const Case& c : cases) {
        view.page = c.page;
        view.focus = c.focus;
        EXPECT_EQ(plan().focusRing, c.ring) << c.focus.index;
    }
}

} // namespace
} // namespace z3
