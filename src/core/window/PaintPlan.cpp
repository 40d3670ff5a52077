/*
 * Turns the model and the window's view state into a PaintPlan without drawing anything. The plan
 * holds a picture set, picture copies, text labels and an optional focus ring. composePaint builds
 * a one-shot Composer. Its compose picks the page's pictures, then appends in fixed order the page
 * overlays, the shared regions, the labels and the focus ring. buttonLabel names a button's
 * function, either by the macro in its slot or by the skin's function label table.
 */
#include "core/window/PaintPlan.h"

#include "core/config/ConfigRules.h"
#include "core/config/FunctionCodes.h"
#include "core/skin/LayoutRegions.h"
#include "core/text/UserTexts.h"

#include <span>

namespace z3 {
namespace {

using Picture = PaintPlan::Picture;

constexpr int32_t kKnobOffset = 7; // the knob sits this far right of its region's left edge
static_assert(main_region::tabOf(Page::Colour) == main_region::kColourTab, "tabs follow the pages' order");

class Composer {
public:
    Composer(const SkinLayouts& layouts, const ConfigModel& model, const WindowViewState& view)
        : m_layouts(layouts)
        , m_model(model)
        , m_view(view)
    { }

    PaintPlan compose();

private:
    // Copies region `index` of `layout` from a page picture; an index outside
    // the layout copies nothing.
    void copyRegion(std::span<const HitRegion> layout, int32_t index, Picture from)
    {
        if (index < 0 || static_cast<size_t>(index) >= layout.size())
            return;
        const auto rect = layout[static_cast<size_t>(index)].rect();
        // Source and destination rectangles are the same, so the region is taken from the same
        // place in another picture of the page.
        m_plan.copies.push_back({from, rect, rect.x, rect.y});
    }
    // A hovered region shows Down while the pointer button is held and Over otherwise.
    Picture hoverPicture() const { return m_view.pressed ? Picture::Down : Picture::Over; }
    void overlays();
    void mainOverlays();
    void colourOverlays();
    void sharedRegions();
    void labels();
    void focusRing();
    void label(const HitRegion& region, std::string text, PaintPlan::Colour colour,
        PaintPlan::Placement placement = PaintPlan::Placement::Centred)
    {
        m_plan.labels.push_back({std::move(text), region.rect(), colour, placement});
    }

    const SkinLayouts& m_layouts;
    const ConfigModel& m_model;
    const WindowViewState& m_view;
    PaintPlan m_plan;
};

PaintPlan Composer::compose()
{
    m_plan.language = m_view.language;
    switch (m_view.page) {
    case Page::Main:
        m_plan.pictures = skin_files::kMainPage;
        break;
    case Page::Advanced:
        m_plan.pictures = skin_files::kAdvancedPage;
        break;
    case Page::Colour:
        m_plan.pictures = skin_files::kColourPage;
        break;
    }
    // Copies are appended in this order, so within each page the hover copy comes before the state
    // copies added after it.
    overlays();
    sharedRegions();
    labels();
    focusRing();
    return std::move(m_plan);
}

void Composer::overlays()
{
    switch (m_view.page) {
    case Page::Main:
        if (m_view.hover.main != kNoRegion)
            copyRegion(m_layouts.main, m_view.hover.main, hoverPicture());
        mainOverlays();
        break;
    case Page::Advanced:
        if (m_view.hover.advanced != kNoRegion)
            copyRegion(m_layouts.advanced, m_view.hover.advanced, hoverPicture());
        // Recording and repeat are drawn Down whatever the hover, and are appended after the hover
        // copy of the same region.
        if (m_view.macro.recording)
            copyRegion(m_layouts.advanced, advanced_region::kRecord, Picture::Down);
        if (m_view.macro.currentMacroRepeats)
            copyRegion(m_layouts.advanced, advanced_region::kRepeat, Picture::Down);
        break;
    case Page::Colour:
        if (m_view.hover.colour != kNoRegion)
            copyRegion(m_layouts.colour, m_view.hover.colour, hoverPicture());
        colourOverlays();
        break;
    }
}

void Composer::mainOverlays()
{
    // The level is 0-based: level 2 copies region kFirstLevelIndicator + 2. A level outside
    // 0..kStageCount-1 draws no indicator.
    const int32_t level = m_model.dpiLevel;
    if (level >= 0 && level < kStageCount)
        copyRegion(m_layouts.main, main_region::kFirstLevelIndicator + level, Picture::Down);

    // The stage arrays are indexed from 1, so stage runs 1..kStageCount.
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const int32_t at = m_model.dpiStageRegion[stage];
        // The knob is placed only when the stored region index lies in the stage-value range. The
        // copy takes a region-sized rectangle from the knob picture's origin. For a region at
        // x=100, the knob lands at x=107.
        if (at >= main_region::kFirstStageValue && at <= main_region::kLastStageValue) {
            const HitRegion& region = m_layouts.main[static_cast<size_t>(at)];
            m_plan.copies.push_back(
                {Picture::Knob, {0, 0, region.width, region.height}, region.x + kKnobOffset, region.y});
        }
        // Only the value 1 draws the toggle pressed. Stage s maps to kFirstStageToggle + s - 1, so
        // stage 1 maps to kFirstStageToggle.
        if (m_model.dpiStageEnabled[stage] == 1)
            copyRegion(m_layouts.main, main_region::kFirstStageToggle + stage - 1, Picture::Down);
    }

    // Any nonzero wheelStatus draws the On region pressed; zero draws Off.
    copyRegion(m_layouts.main, m_model.wheelStatus != 0 ? main_region::kWheelOn : main_region::kWheelOff,
        Picture::Down);

    // The indicator for prompt button p is region kPromptIndicatorBase + p, drawn only while the
    // driver is not running. The blink switches it between the Over and Down pictures.
    const int32_t prompt = m_model.promptButton;
    if (!m_model.driverRunning && prompt >= 1 && prompt <= kButtonCount)
        copyRegion(m_layouts.main, main_region::kPromptIndicatorBase + prompt,
            m_model.promptBlinkOn ? Picture::Over : Picture::Down);
}

void Composer::colourOverlays()
{
    const int led = m_model.ledStatus;
    // LED mode n selects region kFirstLedMode + n; a value past kLastLedMode marks no mode.
    if (led <= colour_region::kLastLedMode)
        copyRegion(m_layouts.colour, colour_region::kFirstLedMode + led, Picture::Down);

    // Dark wins over the colour, and only one preview copy is made.
    if (m_view.ledPreviewDark) {
        copyRegion(m_layouts.colour, colour_region::kLedPreview, Picture::LedDark);
        return;
    }
    // Blue has its own picture, red reuses the Over picture and purple reuses the Down picture of
    // the preview region.
    switch (m_view.ledPreviewColour) {
    case LedColour::Blue:
        copyRegion(m_layouts.colour, colour_region::kLedPreview, Picture::LedBlue);
        break;
    case LedColour::Pink: // the normal picture already shows it
        break;
    case LedColour::Red:
        copyRegion(m_layouts.colour, colour_region::kLedPreview, Picture::Over);
        break;
    case LedColour::Purple:
        copyRegion(m_layouts.colour, colour_region::kLedPreview, Picture::Down);
        break;
    }
}

void Composer::sharedRegions()
{
    // Only a profile 1..5 selects a region: a hand-edited CurConfig must not
    // draw another shared button pressed.
    const int32_t profile = m_model.profileIndex;
    const int32_t selectedProfile
        = profile >= 1 && profile <= kProfileCount ? profile + main_region::kFirstProfile - 1 : kNoRegion;
    const int32_t shownTab = main_region::tabOf(m_view.page);
    // Each shared region gets at most one copy. The selected profile takes precedence over hover,
    // and hover takes precedence over the shown tab.
    for (int32_t i = 0; i <= main_region::kLastShared; ++i) {
        if (i == selectedProfile)
            copyRegion(m_layouts.main, i, Picture::Down);
        else if (i == m_view.hover.main)
            copyRegion(m_layouts.main, i, hoverPicture());
        else if (i == shownTab)
            copyRegion(m_layouts.main, i, Picture::Down);
    }
}

void Composer::labels()
{
    using Colour = PaintPlan::Colour;
    const auto& main = m_layouts.main;
    // Every shared region gets a label. The status line's text is computed and drawn yellow, and
    // the rest use their skin labels in white.
    for (int32_t d = 0; d <= main_region::kLastShared; ++d) {
        const HitRegion& region = main[static_cast<size_t>(d)];
        if (d == main_region::kStatusLine)
            label(region, statusLineText(m_model, m_view.language), Colour::Yellow);
        else
            label(region, region.label, Colour::White);
    }

    switch (m_view.page) {
    case Page::Main:
        // Regions up to kLastButton are buttons, labelled left-indented with their function name
        // and red when hovered. Labelled regions after them keep their skin text.
        for (int32_t d = main_region::kFirstButton; d <= main_region::kLastLabelled; ++d) {
            const HitRegion& region = main[static_cast<size_t>(d)];
            if (d > main_region::kLastButton) {
                label(region, region.label, Colour::White);
                continue;
            }
            // Button numbers are 1-based: region kFirstButton is button 1.
            const int button = d - main_region::kFirstButton + 1;
            label(region, buttonLabel(m_layouts, m_view, m_model.buttonFunctionCode[button]),
                d == m_view.hover.main ? Colour::Red : Colour::White, PaintPlan::Placement::LeftIndented);
        }
        break;
    case Page::Colour:
        // Only the first kLabelCount colour regions get labels, and the DPI text region shows the
        // active DPI instead of its skin text.
        for (int32_t k = 0; k < colour_region::kLabelCount; ++k) {
            const HitRegion& region = m_layouts.colour[static_cast<size_t>(k)];
            label(region, k == colour_region::kDpiText ? std::string(activeDpiText(m_model)) : region.label,
                Colour::White);
        }
        break;
    case Page::Advanced:
        for (int32_t k = 0; k < advanced_region::kLabelCount; ++k) {
            // The record label follows the recording state. The counters get an arrow prefix, so a
            // pressCount of 3 shows "↓3".
            const HitRegion& region = m_layouts.advanced[static_cast<size_t>(k)];
            std::string text = region.label;
            if (k == advanced_region::kRecord)
                text = text::in(
                    m_view.language, m_view.macro.recording ? text::kStopRecording : text::kRecord);
            else if (k == advanced_region::kPressCount)
                text = "↓" + std::to_string(m_view.macro.pressCount);
            else if (k == advanced_region::kReleaseCount)
                text = "↑" + std::to_string(m_view.macro.releaseCount);
            label(region, std::move(text), k == m_view.hover.advanced ? Colour::Red : Colour::White);
        }
        break;
    }
}

void Composer::focusRing()
{
    // The macro page's controls show their own focus.
    if (!m_view.focus)
        return;
    // A ring is set only for an in-range region with positive width and height; otherwise
    // focusRing keeps its default.
    const auto ringAround = [&](std::span<const HitRegion> layout, int32_t index) {
        if (index >= 0 && static_cast<size_t>(index) < layout.size()
            && layout[static_cast<size_t>(index)].width > 0 && layout[static_cast<size_t>(index)].height > 0)
            m_plan.focusRing = layout[static_cast<size_t>(index)].rect();
    };
    switch (m_view.focus->layout) {
    case RegionLayout::Main:
        ringAround(m_layouts.main, m_view.focus->index);
        break;
    case RegionLayout::Colour:
        ringAround(m_layouts.colour, m_view.focus->index);
        break;
    case RegionLayout::Advanced:
        ringAround(m_layouts.advanced, m_view.focus->index);
        break;
    // These layouts get no ring from the plan.
    case RegionLayout::Control:
    case RegionLayout::MenuRow:
    case RegionLayout::Warning:
        break;
    }
}

} // namespace

std::string buttonLabel(const SkinLayouts& layouts, const WindowViewState& view, int32_t code)
{
    // A macro code shows the macro's name when its slot is below macroCount; otherwise it shows an
    // empty label.
    if (const std::optional<int> slot = macroSlotOf(code))
        return *slot < view.macroCount ? view.macroNames[static_cast<size_t>(*slot)] : std::string();
    // A non-macro code outside the function label table also yields an empty label.
    if (code < 0 || static_cast<size_t>(code) >= layouts.functionLabels.size())
        return {};
    return layouts.functionLabels[static_cast<size_t>(code)];
}

PaintPlan composePaint(const SkinLayouts& layouts, const ConfigModel& model, const WindowViewState& view)
{
    // compose moves m_plan out, so each Composer composes once; a fresh one is built per call.
    return Composer(layouts, model, view).compose();
}

} // namespace z3
