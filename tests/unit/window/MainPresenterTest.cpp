/*
 * Exercises MainPresenter by driving its press, release, pointer-move, key and modal-dialog entry
 * points and checking the ordered call log in a RecordingView. The presenter's hover, page, focus
 * and pressed flag, and the ConfigModel fields it edits, are checked as well. The fixture passes
 * one RecordingView as each view argument and as the macro page and file chooser, so a single
 * `calls` vector records the order of side effects across all of them. Tests set the page by
 * writing `model.currentPage` directly and clear `view.calls` before each case, so only that
 * action's calls are compared.
 */
#include "core/window/MainPresenter.h"

#include "WindowFixture.h"
#include "core/skin/LayoutRegions.h"
#include "core/text/UserTexts.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

using test::advancedRegion;
using test::colourRegion;
using test::kNowhere;
using test::mainRegion;
using test::Point;
using Calls = std::vector<std::string>;

// The entry expected in `view.calls` when the presenter asks for confirmation with the zh text of
// the reset question; a case equal to {kResetAsked, "reset"} is how the release table recognises
// the reset case.
const std::string kResetAsked = "confirm " + std::string(text::kResetQuestion.zh);

class MainPresenterTest : public ::testing::Test {
protected:
    SkinLayouts layouts = test::gridLayouts();
    ConfigModel model;
    test::RecordingView view;
    // Declared after layouts, model and view, so C++ member order constructs all three before the
    // presenter that is built from them.
    MainPresenter presenter{layouts, model, view, view, view, "/data"};

    // Each macro-page control k gets a 40x40 rect at x = 50k, y 600..640; for k = 2 that is {100,
    // 600, 140, 640}, so neighbouring controls never overlap and none lies on the grid regions
    // above.
    MainPresenterTest()
    {
        presenter.setMacroPage(&view);
        presenter.setFileChooser(&view);
        // The macro page's controls, below everything (the keyboard reaches them).
        for (size_t k = 0; k < kMacroPageControlCount; ++k)
            layouts.controls.rects[k]
                = {static_cast<int32_t>(k) * 50, 600, static_cast<int32_t>(k) * 50 + 40, 640};
    }

    // Changes only the model's page, so no page-switch actions (createControls, destroyControls,
    // refill) run or are logged.
    void onPage(Page page) { model.currentPage = page; }
    void press(Point at) { presenter.pressed(at.x, at.y); }
    void release(Point at) { presenter.released(at.x, at.y); }
    // A press followed by a release at the same point; used where the action happens on release,
    // so main-page cases also log the press's closeMenus.
    void click(Point at)
    {
        press(at);
        release(at);
    }
};

TEST_F(MainPresenterTest, HoverFollowsThePointerInAllThreeLayoutsWithTheirHitRanges)
{
    struct Case {
        const char* name;
        Page page;
        Point at;
        MainPresenter::Hover expected;
    };
    // Regions 0..16 are hit on every page, 17..64 only on the main page, and 65 lies past the main
    // hit range; LED mode regions are hit on any page, but colour label and macro label regions
    // never are.
    const Case cases[] = {
        {"shared region on the main page", Page::Main, mainRegion(16), {16, kNoRegion, kNoRegion}},
        {"main-page region on the main page", Page::Main, mainRegion(64), {64, kNoRegion, kNoRegion}},
        {"beyond the hit range of the main page", Page::Main, mainRegion(65), {}},
        {"main-page region on another page", Page::Colour, mainRegion(17), {}},
        {"shared region on another page", Page::Advanced, mainRegion(3), {3, kNoRegion, kNoRegion}},
        {"LED mode on any page", Page::Main, colourRegion(3), {kNoRegion, 3, kNoRegion}},
        {"colour label region is not hit", Page::Colour, colourRegion(4), {}},
        {"macro button", Page::Advanced, advancedRegion(6), {kNoRegion, kNoRegion, 6}},
        {"macro label region is not hit", Page::Advanced, advancedRegion(7), {}},
    };
    // The cases run back to back with no reset, so each expected hover must follow from that move
    // alone, whatever the previous one left.
    for (const auto& c : cases) {
        onPage(c.page);
        presenter.pointerMoved(c.at.x, c.at.y);
        EXPECT_EQ(presenter.hover(), c.expected) << c.name;
    }
}

// `repaintsNow` counts immediate repaints; there is one per layout whose hover slot changed, and
// none when the pointer stays in the same region.
TEST_F(MainPresenterTest, RepaintsAtOnceOncePerLayoutWhoseHoverChanged)
{
    presenter.pointerMoved(mainRegion(5).x, mainRegion(5).y);
    EXPECT_EQ(view.repaintsNow, 1);
    presenter.pointerMoved(mainRegion(5).x + 1, mainRegion(5).y); // same region
    EXPECT_EQ(view.repaintsNow, 1);
    // Main goes from 5 to none and colour from none to 1: two layouts change, so 1 + 2 = 3.
    presenter.pointerMoved(colourRegion(1).x, colourRegion(1).y); // main leaves, colour enters
    EXPECT_EQ(view.repaintsNow, 3);
    // Only the colour slot changes (1 to none), giving 3 + 1 = 4.
    presenter.pointerMoved(kNowhere.x, kNowhere.y);
    EXPECT_EQ(view.repaintsNow, 4);
}

// What a press does on each page, region by region (repaints aside).
TEST_F(MainPresenterTest, PressTable)
{
    struct Case {
        const char* name;
        Page page;
        Point at;
        Calls expected;
    };
    // Every main-page press starts with closeMenus; the other pages never log it. Import and
    // export use the fixture chooser's answer, /tmp/chosen.ini. Leaving the advanced page logs
    // destroyControls after the target page's action. On the advanced page a shared region under
    // the pointer blocks a drag.
    const Case cases[] = {
        {"main: save", Page::Main, mainRegion(0), {"closeMenus", "save"}},
        {"main: import", Page::Main, mainRegion(14),
            {"closeMenus", "chooseOpen ini /data", "import /tmp/chosen.ini"}},
        {"main: export", Page::Main, mainRegion(15),
            {"closeMenus", "chooseSave ini /data", "export /tmp/chosen.ini"}},
        {"main: to advanced", Page::Main, mainRegion(10), {"closeMenus", "createControls", "refill"}},
        {"main: to colour", Page::Main, mainRegion(11), {"closeMenus", "ledPreview"}},
        {"main: own tab", Page::Main, mainRegion(9), {"closeMenus"}},
        {"main: apply acts on release", Page::Main, mainRegion(3), {"closeMenus"}},
        {"main: drag from no region", Page::Main, kNowhere, {"closeMenus", "drag"}},
        {"main: inert region", Page::Main, mainRegion(24), {"closeMenus"}},
        {"main: an LED mode region is no region here", Page::Main, colourRegion(1), {"closeMenus", "drag"}},
        {"advanced: to main", Page::Advanced, mainRegion(9), {"blink", "destroyControls"}},
        {"advanced: to colour", Page::Advanced, mainRegion(11), {"ledPreview", "destroyControls"}},
        {"advanced: macro button", Page::Advanced, advancedRegion(4), {"macro 4"}},
        {"advanced: own tab", Page::Advanced, mainRegion(10), {}},
        {"advanced: drag", Page::Advanced, kNowhere, {"drag"}},
        {"advanced: shared region is no drag", Page::Advanced, mainRegion(5), {}},
        {"colour: to main", Page::Colour, mainRegion(9), {"blink"}},
        {"colour: to advanced", Page::Colour, mainRegion(10), {"createControls", "refill"}},
        {"colour: drag", Page::Colour, kNowhere, {"drag"}},
        {"colour: save is for the main page", Page::Colour, mainRegion(0), {}},
    };
    // Only the page and the log are reset between cases, so each expected list must hold after any
    // earlier press.
    for (const auto& c : cases) {
        onPage(c.page);
        view.calls.clear();
        press(c.at);
        EXPECT_EQ(view.calls, c.expected) << c.name;
    }
}

// What a release does, on every page alike (the advanced page's extra step
// after a reset is tested on its own).
TEST_F(MainPresenterTest, ReleaseTable)
{
    struct Case {
        const char* name;
        Point at;
        Calls expected;
    };
    // Reset, profiles, apply and the window buttons act on release; save acts on press, so its
    // release logs nothing.
    const Case cases[] = {
        {"store level and hide", mainRegion(2), {"storeLevel", "stopRecording", "hide"}},
        {"apply", mainRegion(3), {"apply"}},
        {"profile 1", mainRegion(4), {"profile 1"}},
        {"profile 5", mainRegion(8), {"profile 5"}},
        {"minimise", mainRegion(12), {"stopRecording", "minimise"}},
        {"hide", mainRegion(13), {"stopRecording", "hide"}},
        {"reset, after the question", mainRegion(16), {kResetAsked, "reset"}},
        {"save acts on press", mainRegion(0), {}},
        {"no region", kNowhere, {}},
    };
    for (const Page page : {Page::Main, Page::Advanced, Page::Colour}) {
        for (const auto& c : cases) {
            // The reset case is skipped on the advanced page because there a confirmed reset also
            // logs refill; the reset test covers that case.
            if (page == Page::Advanced && c.expected == Calls{kResetAsked, "reset"})
                continue;
            onPage(page);
            view.calls.clear();
            release(c.at);
            EXPECT_EQ(view.calls, c.expected) << c.name << " on page " << static_cast<int>(page);
            // Every release clears the pressed flag, including one over no region.
            EXPECT_FALSE(presenter.pressedFlag());
        }
    }
}

TEST_F(MainPresenterTest, ReleaseActsOnTheRegionUnderThePointerAtReleaseTime)
{
    // The press is on apply (3) and the release on minimise (12); the release acts on 12, not on
    // the pressed region.
    press(mainRegion(3));
    view.calls.clear();
    release(mainRegion(12));
    EXPECT_EQ(view.calls, (Calls{"stopRecording", "minimise"}));
}

TEST_F(MainPresenterTest, HidingAndMinimisingForgetTheMainHover)
{
    // 2 stores the level and hides, 12 minimises and 13 hides; each one clears the main hover
    // slot.
    for (const int region : {2, 12, 13}) {
        release(mainRegion(region));
        EXPECT_EQ(presenter.hover().main, kNoRegion) << region;
    }
}

// The reset replaces every profile and the macros, so it is asked first;
// on the advanced page the macro list then shows the new macros.
TEST_F(MainPresenterTest, ResetRunsOnlyWhenTheQuestionIsConfirmed)
{
    struct Case {
        Page page;
        bool answer;
        Calls expected;
    };
    // Declining logs only the question on every page; a confirmed reset on the advanced page also
    // refills the macro list.
    const Case cases[] = {
        {Page::Main, false, {kResetAsked}},
        {Page::Advanced, false, {kResetAsked}},
        {Page::Colour, false, {kResetAsked}},
        {Page::Advanced, true, {kResetAsked, "reset", "refill"}},
    };
    for (const Case& c : cases) {
        onPage(c.page);
        // The view's reply to the confirmation question.
        view.confirmAnswer = c.answer;
        view.calls.clear();
        release(mainRegion(16));
        EXPECT_EQ(view.calls, c.expected) << "page " << static_cast<int>(c.page) << " answer " << c.answer;
    }
}

TEST_F(MainPresenterTest, PressedFlagIsSetOnlyOverARegion)
{
    // Region 24 is inert (its press logs only closeMenus), yet it still sets the flag; the release
    // in between clears it before the press over no region.
    press(mainRegion(24));
    EXPECT_TRUE(presenter.pressedFlag());
    release(mainRegion(24));
    press(kNowhere);
    EXPECT_FALSE(presenter.pressedFlag());
}

TEST_F(MainPresenterTest, TheEndOfAModalDialogEndsThePressThatOpenedIt)
{
    // Import opens the file chooser from inside the press, so the release never reaches the
    // presenter.
    press(mainRegion(14));
    ASSERT_TRUE(presenter.pressedFlag());
    // Counts only the deferred repaint requests that modalDialogEnded makes, not the immediate
    // repaints of the press.
    view.repaintRequests = 0;
    presenter.modalDialogEnded(); // the release went to the dialog
    EXPECT_FALSE(presenter.pressedFlag());
    EXPECT_EQ(view.repaintRequests, 1);
    presenter.modalDialogEnded(); // no press: nothing to redraw
    EXPECT_EQ(view.repaintRequests, 1);
}

TEST_F(MainPresenterTest, CancelledFileDialogChangesNothing)
{
    // With no chooser answer, neither import nor export is logged after its chooseOpen or
    // chooseSave call.
    view.fileAnswer.reset();
    press(mainRegion(14));
    press(mainRegion(15));
    EXPECT_EQ(
        view.calls, (Calls{"closeMenus", "chooseOpen ini /data", "closeMenus", "chooseSave ini /data"}));
}

// The macro page and the file chooser are plug-ins: without them their
// regions and steps do nothing, and the rest of each action still runs.
TEST_F(MainPresenterTest, WithoutTheMacroPageOrTheChooserTheirStepsAreSkipped)
{
    // With both plug-ins null, "to advanced" logs no createControls or refill, leaving the
    // advanced page logs no destroyControls, minimise and hide log no stopRecording, and the reset
    // logs no refill.
    presenter.setMacroPage(nullptr);
    presenter.setFileChooser(nullptr);
    struct Case {
        const char* name;
        Page page;
        Point at;
        bool pressOnly;
        Calls expected;
    };
    const Case cases[] = {
        {"import", Page::Main, mainRegion(14), true, {"closeMenus"}},
        {"export", Page::Main, mainRegion(15), true, {"closeMenus"}},
        {"to advanced", Page::Main, mainRegion(10), true, {"closeMenus"}},
        {"macro button", Page::Advanced, advancedRegion(4), true, {}},
        {"advanced to colour", Page::Advanced, mainRegion(11), true, {"ledPreview"}},
        {"advanced to main", Page::Advanced, mainRegion(9), true, {"blink"}},
        {"minimise", Page::Main, mainRegion(12), false, {"closeMenus", "minimise"}},
        {"hide", Page::Main, mainRegion(13), false, {"closeMenus", "hide"}},
        {"reset on the advanced page", Page::Advanced, mainRegion(16), false, {kResetAsked, "reset"}},
    };
    for (const auto& c : cases) {
        onPage(c.page);
        view.calls.clear();
        // Press actions are pressed only; release actions need a full click, which on the main
        // page adds the press's closeMenus.
        if (c.pressOnly)
            press(c.at);
        else
            click(c.at);
        EXPECT_EQ(view.calls, c.expected) << c.name;
    }
}

TEST_F(MainPresenterTest, FunctionMenuOpensUnderItsRegionAfterTheWarningWhenNeeded)
{
    struct Case {
        const char* name;
        std::array<int32_t, 6> codes;
        int region;
        bool answer;
        Calls expected;
    };
    const Case cases[] = {
        {"another button keeps the left click", {1, 2, 3, 4, 5, 6}, 18, true,
            {"closeMenus", "menu 2 under 160,20 20x20"}},
        {"the only left click: warned, then the menu", {1, 2, 3, 4, 5, 6}, 17, true,
            {"closeMenus", "warning under 140,20 20x20", "menu 1 under 140,20 20x20"}},
        {"warning cancelled: no menu", {1, 2, 3, 4, 5, 6}, 17, false,
            {"closeMenus", "warning under 140,20 20x20"}},
        {"no left click anywhere: warned", {7, 2, 3, 4, 5, 6}, 22, true,
            {"closeMenus", "warning under 40,40 20x20", "menu 6 under 40,40 20x20"}},
        {"left click on two others", {1, 1, 3, 4, 5, 6}, 17, true,
            {"closeMenus", "menu 1 under 140,20 20x20"}},
    };
    for (const auto& c : cases) {
        // Fills `buttonFunctionCode[1..6]` from `codes[0..5]`; index 0 is never written.
        for (int button = 1; button <= 6; ++button)
            model.buttonFunctionCode[button] = c.codes[static_cast<size_t>(button - 1)];
        view.calls.clear();
        view.warningAnswer = c.answer;
        press(mainRegion(c.region));
        EXPECT_EQ(view.calls, c.expected) << c.name;
        // The edited slot is the pressed region, set even when the warning is cancelled and no
        // menu opens.
        EXPECT_EQ(model.editedButtonSlot, c.region) << c.name;
    }
}

TEST_F(MainPresenterTest, MainPagePressesEditTheModel)
{
    // 33 turns the wheel on and 32 turns it off.
    click(mainRegion(33));
    EXPECT_EQ(model.wheelStatus, 1);
    click(mainRegion(32));
    EXPECT_EQ(model.wheelStatus, 0);

    // Enables all four stages so that only the toggle at 29 disables one.
    for (int stage = 1; stage <= 4; ++stage)
        model.dpiStageEnabled[stage] = 1;
    // Region 43 selects stage 3, and the level is the stage minus one, so 3 − 1 = 2.
    click(mainRegion(43)); // stage 3 active
    EXPECT_EQ(model.dpiLevel, 2);
    click(mainRegion(29)); // disabling the active stage moves the level up
    EXPECT_EQ(model.dpiStageEnabled[3], 0);
    EXPECT_EQ(model.dpiLevel, 3);
    click(mainRegion(43)); // a disabled stage cannot become active
    EXPECT_EQ(model.dpiLevel, 3);

    // Stage regions start at 45 + 5 × (stage − 1), so stage 3 starts at 55 and 58 = 55 + 3 is
    // value 3.
    click(mainRegion(58)); // stage 3, value 3
    EXPECT_EQ(model.dpiStageRegion[3], 58);
    EXPECT_EQ(model.dpiStageValue[3], 3);
}

TEST_F(MainPresenterTest, LedModeIsChosenOnTheColourPageOnly)
{
    model.ledStatus = 1;
    // The LED mode region is hit on the main page but changes nothing there.
    click(colourRegion(3));
    EXPECT_EQ(model.ledStatus, 1);
    onPage(Page::Colour);
    click(colourRegion(3));
    // On the colour page the mode becomes the region's index, 3.
    EXPECT_EQ(model.ledStatus, 3);
}

TEST_F(MainPresenterTest, PageSwitchesSetThePageAndRunTheirActionsInOrder)
{
    press(mainRegion(10));
    EXPECT_EQ(presenter.page(), Page::Advanced);
    EXPECT_EQ(view.calls, (Calls{"closeMenus", "createControls", "refill"}));
    // Two synchronous paints: after the controls exist, after the list is full.
    EXPECT_EQ(view.repaintsNow, 3); // plus the hover change of the press

    view.calls.clear();
    press(mainRegion(11));
    EXPECT_EQ(presenter.page(), Page::Colour);
    EXPECT_EQ(view.calls, (Calls{"ledPreview", "destroyControls"}));

    view.calls.clear();
    press(mainRegion(9));
    EXPECT_EQ(presenter.page(), Page::Main);
    EXPECT_EQ(view.calls, Calls{"blink"}); // controls only existed on the advanced page
}

// The keyboard reaches the regions through the same press and release as
// the pointer: what a key does is checked against what a click does.
TEST_F(MainPresenterTest, SpaceOrEnterOnAFocusedRegionDoesWhatAClickDoes)
{
    struct Case {
        const char* name;
        Page page;
        RegionRef region;
        Calls calls;
    };
    // Each activation logs what a press and then a release would: closing with key activation logs
    // closeMenus and then the release's store-and-hide steps.
    const Case cases[] = {
        {"profile", Page::Main, {RegionLayout::Main, 6}, {"closeMenus", "profile 3"}},
        {"button label opens its menu", Page::Main, {RegionLayout::Main, 18},
            {"closeMenus", "menu 2 under 160,20 20x20"}},
        {"apply", Page::Colour, {RegionLayout::Main, 3}, {"apply"}},
        {"close stores the level and hides", Page::Main, {RegionLayout::Main, 2},
            {"closeMenus", "storeLevel", "stopRecording", "hide"}},
        {"macro page button", Page::Advanced, {RegionLayout::Advanced, 4}, {"macro 4"}},
        {"page tab", Page::Colour, {RegionLayout::Main, 9}, {"blink"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onPage(c.page);
        model.buttonFunctionCode[1] = 1; // no warning before the menu
        view.calls.clear();
        // setFocus reports whether the region can take focus on the current page; the case only
        // makes sense when it can.
        ASSERT_TRUE(presenter.setFocus(c.region));
        EXPECT_TRUE(presenter.keyPressed(FocusKey::Activate));
        EXPECT_EQ(view.calls, c.calls);
        // A key activation leaves the pressed flag clear, whereas a pointer press over a region
        // sets it.
        EXPECT_FALSE(presenter.pressedFlag());
    }
}

TEST_F(MainPresenterTest, KeyboardActivationLeavesThePointerHoverAndRefusesWhatAClickCannotDo)
{
    // Leaves the main hover on 33 so the final check shows that keyboard activation did not move
    // it.
    press(mainRegion(33));
    release(mainRegion(33));
    model.dpiStageEnabled[3] = 0;
    model.dpiLevel = 0;
    view.calls.clear();
    // Disabled here: a stage that is off cannot be made active; import acts
    // on the main page only; the macro page's controls are widgets.
    EXPECT_FALSE(presenter.activate({RegionLayout::Main, 43}));
    EXPECT_EQ(model.dpiLevel, 0);
    onPage(Page::Colour);
    EXPECT_FALSE(presenter.activate({RegionLayout::Main, 14}));
    EXPECT_FALSE(presenter.setFocus({RegionLayout::Main, 14}));
    EXPECT_FALSE(presenter.setFocus({RegionLayout::Main, 18})); // main page only
    onPage(Page::Advanced);
    // Macro-page controls can take focus but cannot be activated through the presenter.
    EXPECT_FALSE(presenter.activate({RegionLayout::Control, 2}));
    EXPECT_TRUE(presenter.setFocus({RegionLayout::Control, 2}));
    EXPECT_EQ(view.calls, Calls{});

    onPage(Page::Colour);
    // Activation sets the LED mode to the region's index, 1.
    EXPECT_TRUE(presenter.activate({RegionLayout::Colour, 1}));
    EXPECT_EQ(model.ledStatus, 1);
    EXPECT_EQ(presenter.hover().main, 33);
}

TEST_F(MainPresenterTest, TabWalksThePageAndTheFocusSurvivesAPageSwitchOnItsTab)
{
    // Profiles 1..5 sit in main regions 4..8, so profile 2 is region 5.
    model.profileIndex = 2;
    EXPECT_EQ(presenter.focus(), std::nullopt);
    // Tab: the chosen profile; the arrows move over the profiles; Tab again
    // leaves them for the shown page's tab.
    ASSERT_TRUE(presenter.keyPressed(FocusKey::Tab));
    EXPECT_EQ(presenter.focus(), (RegionRef{RegionLayout::Main, 5}));
    presenter.keyPressed(FocusKey::Next);
    presenter.keyPressed(FocusKey::Next);
    // Two Next steps move the focus from 5 to 7, which is profile 4, as the activation then shows.
    EXPECT_EQ(presenter.focus(), (RegionRef{RegionLayout::Main, 7}));
    presenter.keyPressed(FocusKey::Activate);
    EXPECT_EQ(view.calls.back(), "profile 4");
    presenter.keyPressed(FocusKey::Tab);
    // The shown page's tab, main 9, is the stop after the profiles.
    EXPECT_EQ(presenter.focus(), (RegionRef{RegionLayout::Main, 9}));
    presenter.keyPressed(FocusKey::Next);
    presenter.keyPressed(FocusKey::Activate);
    EXPECT_EQ(presenter.page(), Page::Advanced);
    // The tab activated by keyboard is on the new page as well, so the focus stays on main 10.
    EXPECT_EQ(presenter.focus(), (RegionRef{RegionLayout::Main, 10}));
    // The macro page's first stop after the tabs is its name edit.
    presenter.keyPressed(FocusKey::Tab);
    EXPECT_EQ(presenter.focus(),
        (RegionRef{RegionLayout::Control, static_cast<int32_t>(MacroPageControl::NameEdit)}));
    // A focus the next page does not have goes with the page, whether the
    // keyboard or the pointer switched it; one it has stays.
    presenter.keyPressed(FocusKey::Tab); // 新建 (advanced 2)
    EXPECT_EQ(presenter.focus(), (RegionRef{RegionLayout::Advanced, 2}));
    // Advanced 2 does not exist on the colour page, so the switch drops the focus.
    click(mainRegion(11));
    EXPECT_EQ(presenter.focus(), std::nullopt);
    ASSERT_TRUE(presenter.setFocus({RegionLayout::Main, 3}));
    // Apply (main 3) is on every page, so its focus survives the switch back to advanced.
    click(mainRegion(10));
    EXPECT_EQ(presenter.focus(), (RegionRef{RegionLayout::Main, 3}));
    presenter.keyPressed(FocusKey::Tab); // wraps to the profiles
    presenter.keyPressed(FocusKey::Tab); // the tabs
    presenter.keyPressed(FocusKey::Tab); // the name edit
    // BackTab from the first stop wraps to apply, the last.
    presenter.keyPressed(FocusKey::BackTab);
    presenter.keyPressed(FocusKey::BackTab);
    presenter.keyPressed(FocusKey::BackTab);
    // Three BackTabs go name edit → tabs → profiles → apply: the last step wraps from the first
    // stop to the last.
    EXPECT_EQ(presenter.focus(), (RegionRef{RegionLayout::Main, 3}));
}

} // namespace
} // namespace z3
