/*
 * Test helpers for the window presenter. gridLayouts gives every skin region a predictable 20 x 20
 * square, so a point alone names the region it lies in. mainRegion, colourRegion and
 * advancedRegion return a point inside those squares, and kNowhere returns a point inside none of
 * them. RecordingView stands in for the window, the configuration commands, the macro page, the
 * page animations and the file chooser at once. It appends one text line to `calls` for each
 * command, and its answer fields decide what the confirmation and file dialogs return, so a test
 * sets them before acting and then compares the whole log.
 */
#pragma once

#include "core/io/FileChooser.h"
#include "core/macro/MacroPageCommands.h"
#include "core/skin/SkinLayouts.h"
#include "core/window/MainView.h"
#include "core/window/PageWorkers.h"

#include <string>
#include <vector>

namespace z3::test {

// Layouts on a plain grid, so a point names its region: main region i is the
// 20 x 20 square at column i % 10, row i / 10 (y 0..159); colour region k at
// (20k, 400), advanced region k at (20k, 500); nothing is below y 600.
inline SkinLayouts gridLayouts()
{
    // A default SkinLayouts; each loop below takes its count from the array's own size, so every
    // entry is overwritten whatever the sizes are.
    SkinLayouts layouts;
    // Worked example: main region 23 becomes the square at x 60, y 40, labelled "m23".
    for (int i = 0; i < static_cast<int>(layouts.main.size()); ++i)
        layouts.main[static_cast<size_t>(i)]
            = {(i % 10) * 20, (i / 10) * 20, 20, 20, "m" + std::to_string(i)};
    for (int k = 0; k < static_cast<int>(layouts.colour.size()); ++k)
        layouts.colour[static_cast<size_t>(k)] = {k * 20, 400, 20, 20, "c" + std::to_string(k)};
    for (int k = 0; k < static_cast<int>(layouts.advanced.size()); ++k)
        layouts.advanced[static_cast<size_t>(k)] = {k * 20, 500, 20, 20, "a" + std::to_string(k)};
    // Starts at code 1, so function label 0 keeps the value it has in a default SkinLayouts.
    for (int code = 1; code < static_cast<int>(layouts.functionLabels.size()); ++code)
        layouts.functionLabels[static_cast<size_t>(code)] = "f" + std::to_string(code);
    return layouts;
}

// Formats a rectangle as "x,y WxH", for example "40,0 20x20", which is how anchors appear in the
// recorded lines.
inline std::string rectText(const PixelRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x"
        + std::to_string(r.height);
}

struct Point {
    int x;
    int y;
};
// The point is 5 px in from the square's top-left corner, so it lies clearly inside:
// mainRegion(23) is (65, 45).
inline Point mainRegion(int i)
{
    return {(i % 10) * 20 + 5, (i / 10) * 20 + 5};
}
// colourRegion(2) is (45, 405), inside the square at (40, 400).
inline Point colourRegion(int k)
{
    return {k * 20 + 5, 405};
}
inline Point advancedRegion(int k)
{
    return {k * 20 + 5, 505};
}
// A point to click or hover where the presenter should find no region at all.
inline constexpr Point kNowhere{5, 700};

// Records what the presenter asks of the window, the configuration, the
// macro page, the page animations and the file chooser, one line per call,
// in order.
class RecordingView final : public MainView,
                            public MainCommands,
                            public MacroPageCommands,
                            public PageWorkers,
                            public FileChooser {
public:
    // The ordered log that tests compare. Repaints are only counted in the two fields below, so
    // the log holds commands and dialogs alone.
    std::vector<std::string> calls;
    int repaintsNow = 0;
    int repaintRequests = 0;
    // Canned answers. The warning and confirm dialogs accept by default, and both file choosers
    // return this path; std::nullopt makes them return no file.
    bool warningAnswer = true;
    std::optional<std::string> fileAnswer = "/tmp/chosen.ini";
    bool confirmAnswer = true;

    void repaintNow() override { ++repaintsNow; }
    void invalidate() override { ++repaintRequests; }
    void startDrag() override { calls.push_back("drag"); }
    void minimise() override { calls.push_back("minimise"); }
    void hideToTray() override { calls.push_back("hide"); }
    void closeMenus() override { calls.push_back("closeMenus"); }
    // Logs the anchor it was placed under and returns warningAnswer unchanged.
    bool confirmLeftButtonWarning(const PixelRect& anchor) override
    {
        calls.push_back("warning under " + rectText(anchor));
        return warningAnswer;
    }
    void openFunctionMenu(int button, const PixelRect& anchor) override
    {
        calls.push_back("menu " + std::to_string(button) + " under " + rectText(anchor));
    }
    // Only the question's zh text goes into the line.
    bool confirm(const text::UserText& question) override
    {
        calls.push_back("confirm " + std::string(question.zh));
        return confirmAnswer;
    }

    // MacroPageCommands
    void createControls() override { calls.push_back("createControls"); }
    void destroyControls() override { calls.push_back("destroyControls"); }
    void refillMacroList() override { calls.push_back("refill"); }
    void pressButton(int32_t region) override { calls.push_back("macro " + std::to_string(region)); }
    void stopRecording() override { calls.push_back("stopRecording"); }
    // Returns a value-initialised state and logs nothing.
    WindowViewState::Macro paintState() const override { return {}; }

    // PageWorkers
    void startPromptBlink() override { calls.push_back("blink"); }
    void startLedPreview() override { calls.push_back("ledPreview"); }

    // FileChooser: the kind and the folder are part of the line.
    std::optional<std::string> chooseOpenFile(Kind kind, const std::string& folder) override
    {
        // For example "chooseOpen ini /home/user"; the same fileAnswer serves open and save.
        calls.push_back("chooseOpen " + kindText(kind) + " " + folder);
        return fileAnswer;
    }
    std::optional<std::string> chooseSaveFile(Kind kind, const std::string& folder) override
    {
        calls.push_back("chooseSave " + kindText(kind) + " " + folder);
        return fileAnswer;
    }
    // Any kind other than Profile is written as "dat".
    static std::string kindText(Kind kind) { return kind == Kind::Profile ? "ini" : "dat"; }

    // The configuration commands, each logged as one word or with its argument.
    void saveProfile() override { calls.push_back("save"); }
    void storeLevelAndReloadApplied() override { calls.push_back("storeLevel"); }
    void apply() override { calls.push_back("apply"); }
    void selectProfile(int32_t number) override { calls.push_back("profile " + std::to_string(number)); }
    void importProfile(const std::string& path) override { calls.push_back("import " + path); }
    void exportProfile(const std::string& path) override { calls.push_back("export " + path); }
    void resetToDefaults() override { calls.push_back("reset"); }
};

} // namespace z3::test
