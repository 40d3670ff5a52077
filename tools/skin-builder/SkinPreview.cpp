#include "SkinPreview.h"

#include "SkinGeometry.h"
#include "core/config/ConfigRules.h"
#include "core/skin/LayoutRegions.h"
#include "core/skin/SkinFiles.h"
#include "core/skin/SkinLoader.h"
#include "core/skin/SkinRowReader.h"
#include "core/window/PaintPlan.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/skin/PictureCache.h"
#include "platform/skin/PlanPainter.h"
#include "platform/skin/SilentLayoutLoad.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <array>

namespace z3::skin_builder {
namespace {

// The state a screenshot shows.
struct Scene {
    Page page = Page::Main;
    int hoverMain = kNoRegion;
    int hoverColour = kNoRegion;
    int hoverAdvanced = kNoRegion;
    bool pressed = false;
    int profile = 1;
    std::array<int, 6> codes{1, 2, 3, 4, 5, 6};
    int dpiLevel = 0;
    std::array<int, 4> values{1, 2, 4, 0};
    std::array<bool, 4> enabled{true, true, true, true};
    int wheel = 0;
    int led = 0;
    bool driverRunning = true;
    int promptButton = 0;
    bool blinkOn = false;
    bool recording = false;
    bool repeat = false;
    int presses = 0;
    int releases = 0;
    bool ledDark = false;
    LedColour ledColour = LedColour::Pink;
};

class Composer {
public:
    explicit Composer(const QString& skinsDir)
        : m_dir(skinsDir)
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
        return QImage(m_dir + "/" + QString::fromUtf8(name.data(), static_cast<int>(name.size())))
            .convertToFormat(QImage::Format_RGB32);
    }
    static void copy(QPainter& p, const QImage& from, const QRect& rect)
    {
        p.drawImage(rect.topLeft(), from, rect);
    }
    static void label(
        QPainter& p, const QRect& rect, const QString& text, const QColor& colour, bool centred = true)
    {
        const QFontMetrics metrics(p.font());
        const int width = metrics.horizontalAdvance(text);
        const int x = centred ? rect.x() + (rect.width() - width) / 2 : rect.x() + 5;
        const int y = rect.y() + (rect.height() - metrics.height()) / 2;
        p.setPen(colour);
        p.drawText(QRect(x, y, width + 2, metrics.height()), Qt::AlignLeft | Qt::AlignTop, text);
    }

    QString m_dir;
    SkinLayouts m_layouts;
};

QImage Composer::page(const Scene& s) const
{
    // The window's own composition and painter, so the previews show
    // exactly what the program draws.
    ConfigModel model;
    model.profileIndex = s.profile;
    for (int button = 1; button <= kButtonCount; ++button)
        model.buttonFunctionCode[button] = s.codes[static_cast<size_t>(button - 1)];
    model.dpiLevel = s.dpiLevel;
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const int value = s.values[static_cast<size_t>(stage - 1)];
        model.dpiStageValue[stage] = static_cast<uint8_t>(value);
        model.appliedDpiStageValue[stage] = static_cast<uint8_t>(value);
        model.dpiStageEnabled[stage] = s.enabled[static_cast<size_t>(stage - 1)] ? 1 : 0;
        model.dpiStageRegion[stage] = dpiStageRegion(stage, value);
    }
    model.wheelStatus = s.wheel;
    model.ledStatus = static_cast<uint8_t>(s.led);
    model.driverRunning = s.driverRunning;
    model.promptButton = s.promptButton;
    model.promptBlinkOn = s.blinkOn;

    WindowViewState view;
    view.page = s.page;
    view.hoverMain = s.hoverMain;
    view.hoverColour = s.hoverColour;
    view.hoverAdvanced = s.hoverAdvanced;
    view.pressed = s.pressed;
    view.recording = s.recording;
    view.currentMacroRepeats = s.repeat;
    view.pressCount = s.presses;
    view.releaseCount = s.releases;
    view.ledPreviewDark = s.ledDark;
    view.ledPreviewColour = s.ledColour;

    PictureCache pictures(m_dir);
    const QImage mask = load(skin_files::kMainMask);
    QImage canvas;
    paintPlan(composePaint(m_layouts, model, view), pictures, canvas, mask.size());

    // Outside the mask the window shows the desktop: paint it checkered.
    for (int y = 0; y < canvas.height() && y < mask.height(); ++y)
        for (int x = 0; x < canvas.width() && x < mask.width(); ++x) {
            const QRgb m = mask.pixel(x, y);
            if (qRed(m) > 100 && qGreen(m) > 100 && qBlue(m) > 100)
                canvas.setPixel(x, y, ((x / 8 + y / 8) % 2) != 0 ? qRgb(200, 200, 200) : qRgb(235, 235, 235));
        }
    return canvas;
}

QImage Composer::menus(int hoverRow, int advancedHover, bool pressed) const
{
    const QImage normal = load(skin_files::kMenu.normal);
    const QImage state = load(pressed ? skin_files::kMenu.down : skin_files::kMenu.over);
    const QImage advNormal = load(skin_files::kAdvancedMenu.normal);
    const QImage advOver = load(skin_files::kAdvancedMenu.over);
    const int h = kMenuRowHeight;
    const int ha = kAdvancedMenuRowHeight;
    QImage canvas(kMenuWidth + kAdvancedMenuWidth + 40, 12 * ha + 80, QImage::Format_RGB32);
    canvas.fill(QColor(0x30, 0x34, 0x3C));
    QPainter p(&canvas);
    p.setFont(labelFont());
    const QPoint menuAt(20, 20 + h);
    p.drawImage(menuAt, normal);
    p.drawImage(menuAt + QPoint(0, (hoverRow - 1) * h), state, QRect(0, (hoverRow - 1) * h, kMenuWidth, h));
    const auto& functions = mainGeometry().functionLabels;
    for (int row = 1; row <= 10; ++row)
        label(p, QRect(menuAt.x(), menuAt.y() + (row - 1) * h, kMenuWidth, h),
            QString::fromUtf8(functions[static_cast<size_t>(row)]),
            row == hoverRow ? QColor(255, 0, 0) : Qt::white);
    // The advanced menu of category row 7 (eight rows), bottom-aligned with it.
    const int rows = 8;
    const QPoint advAt(menuAt.x() + kMenuWidth, menuAt.y() - h);
    p.drawImage(advAt, advNormal, QRect(0, 0, kAdvancedMenuWidth, rows * ha + 1));
    p.drawImage(advAt + QPoint(0, (advancedHover - 1) * ha), advOver,
        QRect(0, (advancedHover - 1) * ha, kAdvancedMenuWidth, ha));
    for (int row = 1; row <= rows; ++row)
        label(p, QRect(advAt.x(), advAt.y() + (row - 1) * ha, kAdvancedMenuWidth, ha),
            QString::fromUtf8(functions[static_cast<size_t>(10 + row)]),
            row == advancedHover ? QColor(255, 0, 0) : Qt::white);
    return canvas;
}

QImage Composer::warning(int hover) const
{
    QImage canvas = load(skin_files::kWarningNormal);
    const QImage over = load(skin_files::kWarningOver);
    const auto& regions = warningGeometry();
    QPainter p(&canvas);
    if (hover == warning_region::kContinue || hover == warning_region::kCancel)
        p.drawImage(regions[static_cast<size_t>(hover)].rect.topLeft(), over,
            regions[static_cast<size_t>(hover)].rect);
    QFont font("Consolas");
    font.setPointSize(10);
    p.setFont(font);
    for (const auto& region : regions)
        label(p, region.rect, QString::fromUtf8(region.label), QColor(255, 0, 0));
    p.end();
    const QImage mask = QImage(m_dir + "/" + QString::fromUtf8(skin_files::kWarningMask.data()))
                            .convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb m = mask.pixel(x, y);
            if (qRed(m) > 100 && qGreen(m) > 100 && qBlue(m) > 100)
                canvas.setPixel(x, y, qRgb(220, 220, 220));
        }
    return canvas;
}

} // namespace

bool writePreviews(const QString& skinsDir, const QString& previewDir)
{
    const Composer composer(skinsDir);
    struct Shot {
        const char* name;
        Scene scene;
    };
    Scene hoverButton;
    hoverButton.hoverMain = main_region::kFirstButton + 1;
    Scene pressedApply;
    pressedApply.hoverMain = main_region::kApply;
    pressedApply.pressed = true;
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
    prompt.hoverMain = dpiStageRegion(3, 0);
    Scene promptDim = prompt;
    promptDim.blinkOn = false;
    promptDim.hoverMain = main_region::kFirstStageToggle + 1;
    Scene advanced;
    advanced.page = Page::Advanced;
    advanced.hoverAdvanced = advanced_region::kNewMacro;
    Scene recording;
    recording.page = Page::Advanced;
    recording.recording = true;
    recording.repeat = true;
    recording.presses = 12;
    recording.releases = 11;
    recording.hoverAdvanced = advanced_region::kRecord;
    recording.hoverMain = main_region::kAdvancedTab;
    Scene colour;
    colour.page = Page::Colour;
    colour.hoverColour = colour_region::kFirstLedMode + 1;
    colour.led = 2;
    colour.ledColour = LedColour::Pink;
    Scene colourDark = colour;
    colourDark.ledDark = true;
    colourDark.hoverColour = kNoRegion;
    colourDark.hoverMain = main_region::kReset;
    colourDark.pressed = true;
    Scene colourBlue = colour;
    colourBlue.ledColour = LedColour::Blue;
    colourBlue.led = 0;
    colourBlue.hoverColour = colour_region::kLastLedMode;
    colourBlue.pressed = true;
    Scene colourRed = colour;
    colourRed.ledColour = LedColour::Red;
    colourRed.led = 1;
    colourRed.dpiLevel = 2;
    Scene colourPurple = colour;
    colourPurple.ledColour = LedColour::Purple;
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
        ok = composer.page(shot.scene).save(previewDir + "/" + shot.name) && ok;
    ok = composer.menus(7, 3, false).save(previewDir + "/menu_category.png") && ok;
    ok = composer.menus(3, 8, true).save(previewDir + "/menu_pressed.png") && ok;
    ok = composer.warning(warning_region::kContinue).save(previewDir + "/warning_hover_first.png") && ok;
    ok = composer.warning(warning_region::kCancel).save(previewDir + "/warning_hover_second.png") && ok;
    return ok;
}

} // namespace z3::skin_builder
