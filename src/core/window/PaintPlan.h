#pragma once

#include "core/a11y/AccessibleNode.h"
#include "core/config/ConfigModel.h"
#include "core/config/FunctionCodes.h"
#include "core/geometry/PixelRect.h"
#include "core/i18n/Language.h"
#include "core/skin/SkinFiles.h"
#include "core/skin/SkinLayouts.h"
#include "core/window/LedColour.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace z3 {

// What the main window shows besides the configuration: the pointer state,
// the macro page's recording state and the LED preview's phase. The window
// and the skin builder's previews fill this one struct.
struct WindowViewState {
    // The region under the pointer in each layout (kNoRegion: none).
    struct Hover {
        int32_t main = kNoRegion;
        int32_t colour = kNoRegion;
        int32_t advanced = kNoRegion;
        bool operator==(const Hover&) const = default;
    };
    // The macro page's recording: the record button, the counters of
    // recorded key presses and releases, the repeat button.
    struct Macro {
        bool recording = false;
        int pressCount = 0;
        int releaseCount = 0;
        bool currentMacroRepeats = false;
        bool operator==(const Macro&) const = default;
    };

    Page page = Page::Main;
    Hover hover;
    bool pressed = false;
    Macro macro;
    // Names of macro slots 0..11 (UTF-8) and how many macros are stored:
    // function codes 41..52 show the name of slot code - 41 while it holds
    // a macro.
    std::array<std::string, kMacroSlotCount> macroNames{};
    int macroCount = 0;

    LedColour ledPreviewColour = LedColour::Blue;
    bool ledPreviewDark = false;

    // The region with the keyboard focus, drawn with the focus ring; none
    // until the keyboard moves the focus.
    std::optional<RegionRef> focus;

    // The language of the texts the window draws and announces.
    Language language = Language::Chinese;
};

// One paint of the main window as a list of drawing steps, so that the
// composition rules live here, are tested without pixels, and every painter
// (the window, the skin builder's previews) draws the same thing.
struct PaintPlan {
    // The pictures a step copies from: the page's three full-window pictures
    // and the extra pictures of the slider knob and the LED preview.
    enum class Picture : uint8_t { Normal, Over, Down, Knob, LedDark, LedBlue };

    // Copies `source` of the picture to (toX, toY) of the composed picture,
    // unscaled. For page pictures `source` is the region itself.
    struct Copy {
        Picture picture = Picture::Normal;
        PixelRect source;
        int32_t toX = 0;
        int32_t toY = 0;
        bool operator==(const Copy&) const = default;
    };

    enum class Colour : uint8_t { White, Yellow, Red };
    enum class Placement : uint8_t {
        Centred,     // centred in the rectangle both ways
        LeftIndented // 5 pixels right of the left edge, centred vertically
    };
    struct Label {
        std::string text; // UTF-8
        PixelRect rect;
        Colour colour = Colour::White;
        Placement placement = Placement::Centred;
        bool operator==(const Label&) const = default;
    };

    skin_files::PagePictures pictures;
    std::vector<Copy> copies; // in drawing order, after the normal picture
    std::vector<Label> labels;
    // Drawn last, around the focused region in the skin's accent colour.
    std::optional<PixelRect> focusRing;
    // The labels' language, which picks their font.
    Language language = Language::Chinese;
};

// Composes one paint: the page's normal picture, the hovered or pressed
// region, the page's state overlays, the shared regions 0..16, then the
// labels. Values of the model that a hand-edited config.ini may hold out of
// range (levels, stage regions, LED modes, prompt buttons, function codes)
// draw nothing instead of another region.
PaintPlan composePaint(const SkinLayouts& layouts, const ConfigModel& model, const WindowViewState& view);

// The text of a button's label: its function's label, or for codes 41..52
// the name of the macro in slot code - 41; empty for unknown codes and for
// slots past the stored macros (a deleted macro's button plays nothing, so it
// shows no name either).
std::string buttonLabel(const SkinLayouts& layouts, const WindowViewState& view, int32_t code);

} // namespace z3
