/*
 * Builds the main window's accessible tree by turning the skin's hit regions, in reading order,
 * into nodes. Names, roles and checked or disabled states come from the config model and the view
 * state. build adds the profiles and page tabs, hands off to the shown page's builder, then
 * appends the profile tools, status line, window buttons, store-and-hide and apply. Every node
 * passes through add, which drops regions of no size and derives focus, pressed and the default
 * action.
 */
#include "core/a11y/WindowAccessibleTree.h"

#include "core/config/ConfigRules.h"
#include "core/config/FunctionCodes.h"
#include "core/skin/LayoutRegions.h"
#include "core/text/UserTexts.h"

namespace z3 {
namespace {

// Arrow-key groups.
enum Group : int32_t {
    // Zero means no arrow-key group; the other values only need to be distinct and non-zero.
    kNoGroup = 0,
    kProfiles,
    kTabs,
    kButtons,
    kActiveStage,
    kStageEnables,
    kWheel,
    kLedModes,
    kProfileTools,
    kWindowButtons,
    // Each DPI stage gets its own value group: stage 3 uses kFirstStageValues + 2, so the arrows
    // move only among that stage's five values.
    kFirstStageValues, // + stage - 1
};

class TreeBuilder {
public:
    TreeBuilder(const SkinLayouts& layouts, const ConfigModel& model, const WindowViewState& view)
        : m_layouts(layouts)
        , m_model(model)
        , m_view(view)
    { }

    AccessibleTree build();

private:
    void add(RegionLayout layout, const HitRegion& region, int32_t index, std::string name,
        AccessibleRole role, int32_t group, AccessibleStates states = {})
    {
        // Focus and pressed are always taken from the view, never from the caller's states, so
        // pages pass only checked and disabled.
        if (region.width <= 0 || region.height <= 0)
            return;
        const RegionRef ref{layout, index};
        states.focused = m_view.focus == ref;
        // A node is pressed only while the pointer is down over this very region; Control, MenuRow
        // and Warning refs are never pressed.
        states.pressed = m_view.pressed && hovered(ref);
        AccessibleAction action = AccessibleAction::Press;
        // Labels, lists and edit fields have no action, and check boxes toggle. Every other role
        // is a press, which callers may override afterwards.
        if (role == AccessibleRole::Label || role == AccessibleRole::List
            || role == AccessibleRole::EditableText)
            action = AccessibleAction::None;
        else if (role == AccessibleRole::CheckBox)
            action = AccessibleAction::Toggle;
        m_tree.push_back({ref, std::move(name), role, states, action,
            {region.x, region.y, region.width, region.height}, group});
    }
    void main(
        int32_t index, std::string name, AccessibleRole role, int32_t group, AccessibleStates states = {})
    {
        add(RegionLayout::Main, m_layouts.main[static_cast<size_t>(index)], index, std::move(name), role,
            group, states);
    }
    bool hovered(const RegionRef& ref) const
    {
        switch (ref.layout) {
        case RegionLayout::Main:
            return m_view.hover.main == ref.index;
        case RegionLayout::Colour:
            return m_view.hover.colour == ref.index;
        case RegionLayout::Advanced:
            return m_view.hover.advanced == ref.index;
        case RegionLayout::Control:
        case RegionLayout::MenuRow:
        case RegionLayout::Warning:
            break;
        }
        return false;
    }
    // The fallback is used only when the skin's label is empty; the default fallback is empty too,
    // which leaves the node unnamed.
    std::string mainLabel(int32_t index, std::string_view fallback = {}) const
    {
        const std::string& label = m_layouts.main[static_cast<size_t>(index)].label;
        return label.empty() ? std::string(fallback) : label;
    }

    void mainPage();
    void colourPage();
    void advancedPage();
    void control(MacroPageControl which, std::string name, AccessibleRole role);

    const SkinLayouts& m_layouts;
    const ConfigModel& m_model;
    const WindowViewState& m_view;
    AccessibleTree m_tree;
};

AccessibleTree TreeBuilder::build()
{
    using Role = AccessibleRole;
    // Profile regions map to 1-based profile indices: the region at kFirstProfile + 2 is checked
    // when profileIndex is 3.
    for (int32_t i = main_region::kFirstProfile; i <= main_region::kLastProfile; ++i)
        main(i, mainLabel(i), Role::RadioButton, kProfiles,
            {.checked = m_model.profileIndex == i - main_region::kFirstProfile + 1});
    const int32_t shownTab = main_region::tabOf(m_view.page);
    for (int32_t i = main_region::kMainTab; i <= main_region::kColourTab; ++i)
        main(i, mainLabel(i), Role::RadioButton, kTabs, {.checked = i == shownTab});

    switch (m_view.page) {
    case Page::Main:
        mainPage();
        break;
    case Page::Colour:
        colourPage();
        break;
    case Page::Advanced:
        advancedPage();
        break;
    }

    // Saving, importing and exporting a profile act on the main page only.
    const AccessibleStates elsewhere{.disabled = m_view.page != Page::Main};
    main(main_region::kSave, mainLabel(main_region::kSave), Role::PushButton, kProfileTools, elsewhere);
    main(main_region::kImportProfile, mainLabel(main_region::kImportProfile), Role::PushButton, kProfileTools,
        elsewhere);
    main(main_region::kExportProfile, mainLabel(main_region::kExportProfile), Role::PushButton, kProfileTools,
        elsewhere);
    // Reset stays enabled on every page, unlike the three tools above.
    main(main_region::kReset, mainLabel(main_region::kReset), Role::PushButton, kProfileTools);
    // As a label, the status line is read but never takes the focus.
    main(main_region::kStatusLine, statusLineText(m_model, m_view.language), Role::Label, kNoGroup);
    main(main_region::kMinimise,
        mainLabel(main_region::kMinimise, text::in(m_view.language, text::kMinimiseName)), Role::PushButton,
        kWindowButtons);
    main(main_region::kHideToTray,
        mainLabel(main_region::kHideToTray, text::in(m_view.language, text::kHideToTrayName)),
        Role::PushButton, kWindowButtons);
    main(main_region::kStoreLevelAndHide, mainLabel(main_region::kStoreLevelAndHide), Role::PushButton,
        kNoGroup);
    main(main_region::kApply, mainLabel(main_region::kApply), Role::PushButton, kNoGroup);
    return std::move(m_tree);
}

void TreeBuilder::mainPage()
{
    using Role = AccessibleRole;
    for (int button = 1; button <= kButtonCount; ++button) {
        const int32_t region = main_region::kFirstButton + button - 1;
        main(region,
            text::buttonName(
                m_view.language, button, buttonLabel(m_layouts, m_view, m_model.buttonFunctionCode[button])),
            Role::PushButton, kButtons);
        // This replaces the Press that add chose, since clicking a button opens a menu.
        m_tree.back().action = AccessibleAction::ShowMenu;
    }
    for (int stage = 1; stage <= kStageCount; ++stage) {
        // dpiStageEnabled, dpiStageRegion and buttonFunctionCode are indexed from 1, by stage or
        // button number.
        const bool enabled = m_model.dpiStageEnabled[stage] == 1;
        main(main_region::kFirstStageSelect + stage - 1, text::stageName(m_view.language, stage),
            Role::RadioButton, kActiveStage,
            {.checked = m_model.dpiLevel == stage - 1, .disabled = !enabled});
        for (int value = 0; value < 5; ++value) {
            // Each stage has five consecutive value regions: stage 2, value 3 is kFirstStageValue
            // + 8. The checked one is the region stored for that stage.
            const int32_t region = main_region::kFirstStageValue + (stage - 1) * 5 + value;
            main(region, text::stageValueName(m_view.language, stage, dpiText(value)), Role::RadioButton,
                kFirstStageValues + stage - 1, {.checked = m_model.dpiStageRegion[stage] == region});
        }
        main(main_region::kFirstStageToggle + stage - 1, text::stageEnableName(m_view.language, stage),
            Role::CheckBox, kStageEnables, {.checked = enabled});
    }
    for (int32_t i = main_region::kWheelOff; i <= main_region::kWheelOn; ++i)
        main(i, mainLabel(i), Role::RadioButton, kWheel,
            {.checked = m_model.wheelStatus == i - main_region::kWheelOff});
}

void TreeBuilder::colourPage()
{
    for (int32_t k = colour_region::kFirstLedMode; k <= colour_region::kLastLedMode; ++k) {
        const HitRegion& region = m_layouts.colour[static_cast<size_t>(k)];
        // ledStatus counts from 0 at kFirstLedMode.
        add(RegionLayout::Colour, region, k, region.label, AccessibleRole::RadioButton, kLedModes,
            {.checked = m_model.ledStatus == k - colour_region::kFirstLedMode});
    }
    const HitRegion& dpi = m_layouts.colour[colour_region::kDpiText];
    // The DPI readout is named with the active stage's value rather than the skin label.
    add(RegionLayout::Colour, dpi, colour_region::kDpiText, std::string(activeDpiText(m_model)),
        AccessibleRole::Label, kNoGroup);
}

void TreeBuilder::control(MacroPageControl which, std::string name, AccessibleRole role)
{
    const PixelRect& r = m_layouts.controls[which];
    // Macro page controls have only a rectangle, so it is wrapped as an unlabelled region and add
    // applies the same size check.
    const HitRegion region{r.x, r.y, r.width, r.height, {}};
    add(RegionLayout::Control, region, static_cast<int32_t>(which), std::move(name), role, kNoGroup);
}

void TreeBuilder::advancedPage()
{
    using Role = AccessibleRole;
    const auto button = [&](int32_t k, Role role = Role::PushButton, AccessibleStates states = {}) {
        const HitRegion& region = m_layouts.advanced[static_cast<size_t>(k)];
        std::string name = region.label;
        // The record button is named from the recording state rather than the skin label.
        if (k == advanced_region::kRecord)
            name = text::in(m_view.language, m_view.macro.recording ? text::kStopRecording : text::kRecord);
        add(RegionLayout::Advanced, region, k, std::move(name), role, kNoGroup, states);
    };
    const auto label = [&](int32_t k) { return m_layouts.advanced[static_cast<size_t>(k)].label; };
    // The left column (name, new, list, delete, import, export), then the
    // right one (record, events, repeat, count, set).
    control(MacroPageControl::NameEdit, std::string(text::in(m_view.language, text::kMacroNameEditName)),
        Role::EditableText);
    button(advanced_region::kNewMacro);
    control(MacroPageControl::MacroList, label(advanced_region::kMacroListTitle), Role::List);
    button(advanced_region::kDeleteMacro);
    button(advanced_region::kImportMacros);
    button(advanced_region::kExportMacros);
    button(advanced_region::kRecord, Role::CheckBox, {.checked = m_view.macro.recording});
    control(MacroPageControl::EventList, label(advanced_region::kEventListTitle), Role::List);
    button(advanced_region::kRepeat, Role::CheckBox, {.checked = m_view.macro.currentMacroRepeats});
    control(MacroPageControl::RepeatCountEdit, label(advanced_region::kRepeatCountTitle), Role::EditableText);
    button(advanced_region::kRepeatCount);
}

} // namespace

AccessibleTree windowAccessibleTree(
    const SkinLayouts& layouts, const ConfigModel& model, const WindowViewState& view)
{
    // A fresh builder is made per call, because build moves its tree out.
    return TreeBuilder(layouts, model, view).build();
}

} // namespace z3
