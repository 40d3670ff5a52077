/*
 * Renders preview screenshots of a written skin by running the program's own layout loading,
 * composition and painting over the files on disk. A Composer loads the layouts once from the skin
 * directory. Its page method turns a Scene into a configuration model and a view state, composes
 * and paints the window, then checkers the area outside the main mask. The menus and warning
 * methods paint the popups with their own painters, sized from the masks. writePreviews defines a
 * fixed list of scenes, each a default with a few fields changed, and saves every image under the
 * preview directory with the given prefix.
 */
#include "SkinPreview.h"

#include "SkinGeometry.h"
#include "core/config/ConfigRules.h"
#include "core/skin/LayoutRegions.h"
#include "core/skin/SkinFiles.h"
#include "core/skin/SkinLoader.h"
#include "core/skin/SkinRowReader.h"
#include "core/window/PaintPlan.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/skin/LabelFont.h"
#include "platform/skin/PictureCache.h"
#include "platform/skin/PlanPainter.h"
#include "platform/skin/PopupPainting.h"
#include "platform/skin/SilentLayoutLoad.h"

#include <QImage>
#include <QPainter>
#include <array>

namespace z3::skin_builder {
namespace {

// The LED preview shows pink unless a scene says otherwise: the colour
// page's normal picture then shows as drawn.
WindowViewState pinkPreview()
{
    // This is the default view state apart from the preview colour, and every Scene starts from
    // it.
    WindowViewState view;
    view.ledPreviewColour = LedColour::Pink;
    return view;
}

// The state a screenshot shows: the configuration's part, and what the
// window shows besides it as the window fills it.
struct Scene {
    WindowViewState view = pinkPreview();
    int profile = 1;
    // These are the function codes for buttons 1..6 in order; in the skin's label table, codes
    // 1..6 are left, right and middle click, forward, back and DPI cycle.
    std::array<int, 6> codes{1, 2, 3, 4, 5, 6};
    int dpiLevel = 0;
    // These are the value codes of stages 1..4; under the slider's mapping, 1, 2, 4 and 0 show as
    // 1200, 1600, 2400 and 3200.
    std::array<int, 4> values{1, 2, 4, 0};
    std::array<bool, 4> enabled{true, true, true, true};
    int wheel = 0;
    int led = 0;
    bool driverRunning = true;
    int promptButton = 0;
    bool blinkOn = false;
};

// Holds the skin directory, the language and the layouts read at construction. Each image method
// reloads the pictures it needs from the directory, so every call sees the files as they are on
// disk.
class Composer {
public:
    Composer(const QString& skinsDir, Language language)
        : m_dir(skinsDir)
        , m_language(language)
    {
        // The layouts as the program reads them from the written files.
        m_layouts = loadLayoutsSilently(skinsDir.toStdString());
    }

    QImage page(const Scene& scene) const;
    QImage menus(int hoverRow, int advancedHover, bool pressed) const;
    QImage warning(int hover) const;

private:
    QImage load(std::string_view name) const
    {
        // Pictures are converted to RGB32, so pixel reads and writes below work in one format
        // whatever the file held.
        return QImage(m_dir + "/" + QString::fromUtf8(name.data(), static_cast<int>(name.size())))
            .convertToFormat(QImage::Format_RGB32);
    }
    QString m_dir;
    Language m_language;
    SkinLayouts m_layouts;
};

QImage Composer::page(const Scene& s) const
{
    // The window's own composition and painter, so the previews show
    // exactly what the program draws.
    ConfigModel model;
    model.profileIndex = s.profile;
    // The scene's arrays are zero-based while the model is indexed from 1, so button b takes
    // codes[b - 1].
    for (int button = 1; button <= kButtonCount; ++button)
        model.buttonFunctionCode[button] = s.codes[static_cast<size_t>(button - 1)];
    model.dpiLevel = s.dpiLevel;
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const int value = s.values[static_cast<size_t>(stage - 1)];
        model.dpiStageValue[stage] = static_cast<uint8_t>(value);
        // The stored and applied values are set equal, and each stage's region is derived from its
        // stage number and value.
        model.appliedDpiStageValue[stage] = static_cast<uint8_t>(value);
        model.dpiStageEnabled[stage] = s.enabled[static_cast<size_t>(stage - 1)] ? 1 : 0;
        model.dpiStageRegion[stage] = dpiStageRegion(stage, value);
    }
    model.wheelStatus = s.wheel;
    model.ledStatus = static_cast<uint8_t>(s.led);
    model.driverRunning = s.driverRunning;
    model.promptButton = s.promptButton;
    model.promptBlinkOn = s.blinkOn;

    PictureCache pictures(m_dir);
    const QImage mask = load(skin_files::kMainMask);
    QImage canvas;
    WindowViewState view = s.view;
    // The composer's language replaces whatever language the scene's view holds.
    view.language = m_language;
    // composePaint builds the plan from the layouts, model and view; paintPlan then draws it into
    // canvas with pictures cached from the skin directory, given the mask's size.
    paintPlan(composePaint(m_layouts, model, view), pictures, canvas, mask.size());

    // Outside the mask the window shows the desktop: paint it checkered.
    for (int y = 0; y < canvas.height() && y < mask.height(); ++y)
        for (int x = 0; x < canvas.width() && x < mask.width(); ++x) {
            const QRgb m = mask.pixel(x, y);
            // A mask pixel counts as outside the window when all three channels exceed 100. The
            // loops visit only the area where canvas and mask overlap.
            if (qRed(m) > 100 && qGreen(m) > 100 && qBlue(m) > 100)
                canvas.setPixel(x, y, ((x / 8 + y / 8) % 2) != 0 ? qRgb(200, 200, 200) : qRgb(235, 235, 235));
        }
    return canvas;
}

QImage Composer::menus(int hoverRow, int advancedHover, bool pressed) const
{
    // The popups' own painting, with their row geometry from the masks.
    const QImage mask = load(skin_files::kMenuMask);
    const QImage advancedMask = load(skin_files::kAdvancedMenuMask);
    const MenuRows rows = MenuRows::functionMenu(mask.width(), mask.height());
    // The advanced menu of category row 7 (eight rows), bottom-aligned with it.
    const MenuRows advancedRows = MenuRows::advancedMenu(advancedMask.width(), advancedMask.height(), 8);
    const auto labels = [&](int first, int count) {
        QStringList list;
        for (int code = first; code < first + count; ++code)
            list << QString::fromStdString(m_layouts.functionLabels[static_cast<size_t>(code)]);
        return list;
    };
    // The canvas is wide enough for both menus side by side plus a 20 px margin on each side, with
    // 80 px of height to spare.
    QImage canvas(rows.visibleWidth() + advancedRows.visibleWidth() + 40,
        std::max(rows.visibleHeight(), advancedRows.visibleHeight()) + 80, QImage::Format_RGB32);
    canvas.fill(QColor(0x30, 0x34, 0x3C));
    QPainter p(&canvas);
    // The function menu starts one row below the top margin. Translating by its width and back up
    // one row then places the advanced menu to its right, at y 20.
    const QPoint menuAt(20, 20 + rows.rowHeight);
    p.translate(menuAt);
    paintMenu(p, rows, load(skin_files::kMenu.normal),
        load(pressed ? skin_files::kMenu.down : skin_files::kMenu.over), labels(1, rows.rowCount),
        labelFont(m_language), hoverRow);
    p.translate(rows.width, -rows.rowHeight);
    paintMenu(p, advancedRows, load(skin_files::kAdvancedMenu.normal), load(skin_files::kAdvancedMenu.over),
        labels(11, advancedRows.rowCount), labelFont(m_language), advancedHover);
    return canvas;
}

QImage Composer::warning(int hover) const
{
    const QImage normal = load(skin_files::kWarningNormal);
    QImage canvas(normal.size(), QImage::Format_RGB32);
    QPainter p(&canvas);
    paintWarning(p, canvas.size(), m_layouts.warning, normal, load(skin_files::kWarningOver), hover);
    // The painter is ended before the pixel loop below edits the image directly.
    p.end();
    // Light mask pixels are holes in the dialog.
    const QImage mask = load(skin_files::kWarningMask);
    for (int y = 0; y < canvas.height() && y < mask.height(); ++y)
        for (int x = 0; x < canvas.width() && x < mask.width(); ++x) {
            const QRgb m = mask.pixel(x, y);
            if (qRed(m) > 100 && qGreen(m) > 100 && qBlue(m) > 100)
                canvas.setPixel(x, y, qRgb(220, 220, 220));
        }
    return canvas;
}

} // namespace

bool writePreviews(
    const QString& skinsDir, Language language, const QString& previewDir, const QString& prefix)
{
    const Composer composer(skinsDir, language);
    struct Shot {
        const char* name;
        Scene scene;
    };
    // Each scene starts from the defaults and changes only the fields it shows; later variants
    // copy a finished scene and override a few of its fields.
    Scene hoverButton;
    hoverButton.view.hover.main = main_region::kFirstButton + 1;
    Scene pressedApply;
    pressedApply.view.hover.main = main_region::kApply;
    pressedApply.view.pressed = true;
    Scene prompt;
    prompt.driverRunning = false;
    prompt.promptButton = 4;
    prompt.blinkOn = true;
    prompt.codes = {1, 2, 3, 36, 32, 6};
    prompt.profile = 3;
    prompt.dpiLevel = 2;
    prompt.enabled = {true, false, true, true};
    prompt.values = {1, 3, 4, 0};
    prompt.wheel = 1;
    prompt.view.hover.main = dpiStageRegion(3, 0);
    // promptDim differs from prompt only in the blink phase and the hovered region, giving the lit
    // and dim frames of the prompt.
    Scene promptDim = prompt;
    promptDim.blinkOn = false;
    promptDim.view.hover.main = main_region::kFirstStageToggle + 1;
    Scene advanced;
    advanced.view.page = Page::Advanced;
    advanced.view.hover.advanced = advanced_region::kNewMacro;
    Scene recording;
    recording.view.page = Page::Advanced;
    recording.view.macro
        = {.recording = true, .pressCount = 12, .releaseCount = 11, .currentMacroRepeats = true};
    recording.view.hover.advanced = advanced_region::kRecord;
    recording.view.hover.main = main_region::kAdvancedTab;
    Scene colour;
    colour.view.page = Page::Colour;
    colour.view.hover.colour = colour_region::kFirstLedMode + 1;
    colour.led = 2;
    colour.view.ledPreviewColour = LedColour::Pink;
    Scene colourDark = colour;
    colourDark.view.ledPreviewDark = true;
    colourDark.view.hover.colour = kNoRegion;
    colourDark.view.hover.main = main_region::kReset;
    colourDark.view.pressed = true;
    Scene colourBlue = colour;
    colourBlue.view.ledPreviewColour = LedColour::Blue;
    colourBlue.led = 0;
    colourBlue.view.hover.colour = colour_region::kLastLedMode;
    colourBlue.view.pressed = true;
    Scene colourRed = colour;
    colourRed.view.ledPreviewColour = LedColour::Red;
    colourRed.led = 1;
    colourRed.dpiLevel = 2;
    Scene colourPurple = colour;
    colourPurple.view.ledPreviewColour = LedColour::Purple;
    colourPurple.led = 3;
    colourPurple.dpiLevel = 3;
    const Shot shots[] = {
        {"main.png", {}},
        {"main_hover_button.png", hoverButton},
        {"main_pressed_apply.png", pressedApply},
        {"main_prompt_lit.png", prompt},
        {"main_prompt_dim.png", promptDim},
        {"advanced.png", advanced},
        {"advanced_recording.png", recording},
        {"colour_pink.png", colour},
        {"colour_dark.png", colourDark},
        {"colour_blue.png", colourBlue},
        {"colour_red.png", colourRed},
        {"colour_purple.png", colourPurple},
    };
    bool ok = true;
    for (const auto& shot : shots)
        ok = composer.page(shot.scene).save(previewDir + "/" + prefix + shot.name) && ok;
    // The first image hovers function row 7 with advanced row 3 highlighted; the second presses
    // row 3 with advanced row 8 highlighted.
    ok = composer.menus(7, 3, false).save(previewDir + "/" + prefix + "menu_category.png") && ok;
    ok = composer.menus(3, 8, true).save(previewDir + "/" + prefix + "menu_pressed.png") && ok;
    ok = composer.warning(warning_region::kContinue)
             .save(previewDir + "/" + prefix + "warning_hover_first.png")
        && ok;
    ok = composer.warning(warning_region::kCancel)
             .save(previewDir + "/" + prefix + "warning_hover_second.png")
        && ok;
    return ok;
}

} // namespace z3::skin_builder
