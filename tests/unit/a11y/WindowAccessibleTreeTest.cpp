/*
 * Checks the accessible tree built from the skin layouts, the config model and the window view
 * state on each page. The fixture fills in a fixed model and adds rectangles for the macro-page
 * controls. tree() sets the page on the shared view before it builds, so a view edit made earlier
 * in a test carries into every later tree. nodeOf falls back to a static empty node, so a missing
 * region fails the test without a null dereference. The tests pin the node order, names, roles,
 * states, actions and rectangles.
 */
#include "core/a11y/WindowAccessibleTree.h"

#include "../window/WindowFixture.h"
#include "core/skin/LayoutRegions.h"
#include "core/text/UserTexts.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

using Role = AccessibleRole;
using Action = AccessibleAction;
// Short aliases for the four region layouts, so the expected reference lists stay readable.
constexpr auto M = RegionLayout::Main;
constexpr auto C = RegionLayout::Colour;
constexpr auto A = RegionLayout::Advanced;
constexpr auto K = RegionLayout::Control;

class WindowAccessibleTreeTest : public ::testing::Test {
protected:
    SkinLayouts layouts = test::gridLayouts();
    ConfigModel model;
    WindowViewState view;

    WindowAccessibleTreeTest()
    {
        // Edges are left, top, right and bottom. The geometry test expects EventList back as {60,
        // 620, 50, 80}: width 110 - 60 and height 700 - 620.
        layouts.controls[MacroPageControl::NameEdit] = PixelRect::fromEdges(0, 600, 50, 620);
        layouts.controls[MacroPageControl::MacroList] = PixelRect::fromEdges(0, 620, 50, 700);
        layouts.controls[MacroPageControl::EventList] = PixelRect::fromEdges(60, 620, 110, 700);
        layouts.controls[MacroPageControl::RepeatCountEdit] = PixelRect::fromEdges(60, 600, 110, 620);
        // These values drive the expected states below. The stage radios start at M 41, so
        // dpiLevel 1 checks M 42. Stage 2's region 52 checks M 52. Stage 3 is not enabled here, so
        // M 43 is disabled. Button codes 1, 3 and 42 give the names of M 17, 18 and 19.
        model.profileIndex = 3;
        model.dpiLevel = 1;
        model.dpiStageEnabled[1] = 1;
        model.dpiStageEnabled[2] = 1;
        model.dpiStageRegion[2] = 52;
        model.wheelStatus = 1;
        model.ledStatus = 2;
        model.buttonFunctionCode[1] = 1;
        model.buttonFunctionCode[2] = 3;
        model.buttonFunctionCode[3] = 42;
    }

    // Builds a fresh tree from the model and view as they stand at the moment of the call, so
    // setting fields after a case list is built still counts.
    AccessibleTree tree(Page page)
    {
        view.page = page;
        return windowAccessibleTree(layouts, model, view);
    }
    const AccessibleNode& nodeOf(const AccessibleTree& t, RegionLayout layout, int32_t index)
    {
        const AccessibleNode* n = findNode(t, {layout, index});
        EXPECT_NE(n, nullptr) << index;
        static const AccessibleNode none;
        return n != nullptr ? *n : none;
    }
};

// Flattens a tree to its region references in iteration order, which is the reading order the
// first test compares.
std::vector<RegionRef> refs(const AccessibleTree& tree)
{
    std::vector<RegionRef> out;
    for (const AccessibleNode& n : tree)
        out.push_back(n.ref);
    return out;
}

// Builds Main-layout references from the indexes, keeping their order.
std::vector<RegionRef> mains(std::initializer_list<int32_t> indexes)
{
    std::vector<RegionRef> out;
    for (int32_t i : indexes)
        out.push_back({M, i});
    return out;
}

// Concatenates expected lists. The left operand is taken by value and appended to, so neither
// argument the caller passed is changed.
std::vector<RegionRef> operator+(std::vector<RegionRef> a, const std::vector<RegionRef>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(WindowAccessibleTreeTest, EachPageListsItsClickableRegionsInReadingOrder)
{
    // Every page starts with the same eight Main regions and ends with the same nine; only the
    // middle depends on the page.
    const auto head = mains({4, 5, 6, 7, 8, 9, 10, 11});
    const auto tail = mains({0, 14, 15, 16, 1, 12, 13, 2, 3});
    std::vector<RegionRef> mainPage = mains({17, 18, 19, 20, 21, 22});
    // Four stages, each as a group: the stage radio 41 + s, its five value radios 45 + 5s to 49 +
    // 5s, then its enable box 27 + s. For s = 1 that gives 42, then 50 to 54, then 28.
    for (int s = 0; s < 4; ++s) {
        mainPage.push_back({M, 41 + s});
        for (int v = 0; v < 5; ++v)
            mainPage.push_back({M, 45 + 5 * s + v});
        mainPage.push_back({M, 27 + s});
    }
    mainPage = mainPage + mains({32, 33});
    const std::vector<RegionRef> colourPage = {{C, 0}, {C, 1}, {C, 2}, {C, 3}, {C, 9}};
    // On the Advanced page each macro control comes first, followed by the A regions read after
    // it. For example, NameEdit is followed by A 2.
    const std::vector<RegionRef> macroPage = {{K, static_cast<int32_t>(MacroPageControl::NameEdit)}, {A, 2},
        {K, static_cast<int32_t>(MacroPageControl::MacroList)}, {A, 3}, {A, 0}, {A, 1}, {A, 4},
        {K, static_cast<int32_t>(MacroPageControl::EventList)}, {A, 6},
        {K, static_cast<int32_t>(MacroPageControl::RepeatCountEdit)}, {A, 5}};

    EXPECT_EQ(refs(tree(Page::Main)), head + mainPage + tail);
    EXPECT_EQ(refs(tree(Page::Colour)), head + colourPage + tail);
    EXPECT_EQ(refs(tree(Page::Advanced)), head + macroPage + tail);
}

TEST_F(WindowAccessibleTreeTest, NodesCarryTheShownTextRoleStateAndAction)
{
    // A skin label for code 3 and a second macro name feed the button names. macroCount 2 lets
    // code 42 name macroNames[1]. recording and currentMacroRepeats check A 4 and A 6.
    layouts.functionLabels[3] = "中键";
    view.macroNames[1] = "连招";
    view.macroCount = 2;
    view.macro.recording = true;
    view.macro.currentMacroRepeats = true;
    struct Case {
        Page page;
        RegionRef ref;
        std::string name;
        Role role;
        AccessibleStates states;
        Action action;
    };
    const Case cases[] = {
        {Page::Main, {M, 6}, "m6", Role::RadioButton, {.checked = true}, Action::Press},
        {Page::Main, {M, 5}, "m5", Role::RadioButton, {}, Action::Press},
        {Page::Main, {M, 9}, "m9", Role::RadioButton, {.checked = true}, Action::Press},
        {Page::Colour, {M, 11}, "m11", Role::RadioButton, {.checked = true}, Action::Press},
        {Page::Colour, {M, 9}, "m9", Role::RadioButton, {}, Action::Press},
        {Page::Main, {M, 18}, "按键 2：中键", Role::PushButton, {}, Action::ShowMenu},
        {Page::Main, {M, 19}, "按键 3：连招", Role::PushButton, {}, Action::ShowMenu},
        {Page::Main, {M, 17}, "按键 1：f1", Role::PushButton, {}, Action::ShowMenu},
        {Page::Main, {M, 42}, "档位 2", Role::RadioButton, {.checked = true}, Action::Press},
        {Page::Main, {M, 43}, "档位 3", Role::RadioButton, {.disabled = true}, Action::Press},
        {Page::Main, {M, 52}, "档位 2：1600", Role::RadioButton, {.checked = true}, Action::Press},
        {Page::Main, {M, 45}, "档位 1：3200", Role::RadioButton, {}, Action::Press},
        {Page::Main, {M, 28}, "启用档位 2", Role::CheckBox, {.checked = true}, Action::Toggle},
        {Page::Main, {M, 29}, "启用档位 3", Role::CheckBox, {}, Action::Toggle},
        {Page::Main, {M, 33}, "m33", Role::RadioButton, {.checked = true}, Action::Press},
        {Page::Main, {M, 1}, text::configuredPrompt(Language::Chinese, " "), Role::Label, {}, Action::None},
        {Page::Main, {M, 14}, "m14", Role::PushButton, {}, Action::Press},
        {Page::Colour, {M, 14}, "m14", Role::PushButton, {.disabled = true}, Action::Press},
        {Page::Advanced, {M, 0}, "m0", Role::PushButton, {.disabled = true}, Action::Press},
        {Page::Advanced, {M, 16}, "m16", Role::PushButton, {}, Action::Press},
        {Page::Colour, {C, 2}, "c2", Role::RadioButton, {.checked = true}, Action::Press},
        // The DPI in effect on the mouse (nothing applied yet: the first value).
        {Page::Colour, {C, 9}, "3200", Role::Label, {}, Action::None},
        {Page::Advanced, {A, 4}, std::string(text::kStopRecording.zh), Role::CheckBox, {.checked = true},
            Action::Toggle},
        {Page::Advanced, {A, 6}, "a6", Role::CheckBox, {.checked = true}, Action::Toggle},
        {Page::Advanced, {A, 2}, "a2", Role::PushButton, {}, Action::Press},
        {Page::Advanced, {K, static_cast<int32_t>(MacroPageControl::MacroList)}, "a7", Role::List, {},
            Action::None},
        {Page::Advanced, {K, static_cast<int32_t>(MacroPageControl::NameEdit)},
            std::string(text::kMacroNameEditName.zh), Role::EditableText, {}, Action::None},
    };
    // These are set after the cases but before any tree is built. With the actions off, prompt
    // button 3 and the blink in its off phase, M 1 reads as the configured prompt built with a
    // space.
    model.driverRunning = false;
    model.promptButton = 3;
    model.promptBlinkOn = false;
    for (const Case& c : cases) {
        const AccessibleTree t = tree(c.page);
        const AccessibleNode& n = nodeOf(t, c.ref.layout, c.ref.index);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(n.name, c.name);
        EXPECT_EQ(n.role, c.role);
        EXPECT_EQ(n.states, c.states);
        EXPECT_EQ(n.action, c.action);
    }
}

TEST_F(WindowAccessibleTreeTest, FocusPressAndGeometryFollowTheView)
{
    view.focus = RegionRef{M, 3};
    view.hover.main = 4;
    view.pressed = true;
    const AccessibleTree t = tree(Page::Main);
    EXPECT_TRUE(nodeOf(t, M, 3).states.focused);
    EXPECT_FALSE(nodeOf(t, M, 2).states.focused);
    EXPECT_TRUE(nodeOf(t, M, 4).states.pressed);
    EXPECT_FALSE(nodeOf(t, M, 5).states.pressed);
    // The Main rectangle comes from the grid layouts as given. The macro control rectangle is the
    // one built from the edges set in the constructor.
    EXPECT_EQ(nodeOf(t, M, 18).rect, (PixelRect{160, 20, 20, 20}));
    EXPECT_EQ(nodeOf(tree(Page::Advanced), K, static_cast<int32_t>(MacroPageControl::EventList)).rect,
        (PixelRect{60, 620, 50, 80}));
}

TEST_F(WindowAccessibleTreeTest, RegionsTheSkinLacksHaveNoNodeAndUnlabelledWindowButtonsAreNamed)
{
    // An emptied region has no node at all. A region whose label is cleared still gets a node,
    // named with the fixed minimise text.
    layouts.main[3] = {};
    layouts.main[12].label.clear();
    const AccessibleTree t = tree(Page::Main);
    EXPECT_EQ(findNode(t, {M, 3}), nullptr);
    EXPECT_EQ(nodeOf(t, M, 12).name, text::kMinimiseName.zh);
    // Macro codes past the stored macros name no macro.
    model.buttonFunctionCode[1] = 45;
    EXPECT_EQ(nodeOf(tree(Page::Main), M, 17).name, text::buttonName(Language::Chinese, 1, ""));
}

} // namespace
} // namespace z3
