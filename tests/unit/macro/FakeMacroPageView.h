/*
 * Stands in for the macro page's controls and its file chooser: each override reads or writes a
 * public field, so a test presets answers (menu choice, typed text, chosen files) and afterwards
 * checks what the logic did. showEventListMenu can call back into the EventList named by
 * menuTarget, so a command runs inside the right click that opened the menu. FakeClock and
 * FakeGrab follow the same pattern for the time of day and the keyboard grab.
 */
#pragma once

#include "core/io/FileChooser.h"
#include "core/macro/EventList.h"
#include "core/macro/MacroPageView.h"
#include "core/macro/RecordingPorts.h"
#include "support/RecordingProgramUi.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace z3 {
class EventList;
}

namespace z3::test {

// The macro page's controls as plain data, recording what the logic asks of
// them, and the file chooser the page asks. Lines and selections behave like
// list boxes: selecting an index out of range selects nothing.
class FakeMacroPageView final : public MacroPageView, public FileChooser {
public:
    bool controlsExist = false;
    std::vector<std::string> macroLines;
    int macroSelection = -1;
    std::vector<std::string> eventLines;
    int eventSelection = -1;
    // The default of 16 pixels is what the tests use to turn a cursor height into a line; 0 is
    // also set, to test that case.
    int itemHeight = 16;
    int scrollPosition = 0;
    PixelRect eventRect{100, 200, 200, 200};
    // One (x, y) pair per shown menu, appended in order; tests clear it between clicks.
    std::vector<std::pair<int, int>> menusShown;
    // Runs while the menu is open, as a user's choice would.
    std::optional<EventListCommand> menuChoice;
    // Left null, a preset menuChoice is not run.
    EventList* menuTarget = nullptr;

    bool editorOpen = false;
    int editorLine = -1;
    std::string editorText;

    std::string name;
    std::string repeatText = "1";
    bool repeatEnabled = false;
    std::optional<MacroPageControl> focus;
    int repaintRequests = 0;
    std::optional<std::string> importAnswer;
    std::optional<std::string> exportAnswer;

    void createControls() override { controlsExist = true; }
    void destroyControls() override { controlsExist = false; }

    int macroListCount() const override { return static_cast<int>(macroLines.size()); }
    std::string macroListText(int line) const override { return at(macroLines, line); }
    void clearMacroList() override
    {
        macroLines.clear();
        macroSelection = -1;
    }
    void addMacroListLine(const std::string& text) override { macroLines.push_back(text); }
    // The selection is dropped only when it ends up past the end; a selection after the removed
    // line is not shifted.
    void removeMacroListLine(int line) override
    {
        if (inRange(macroLines, line))
            macroLines.erase(macroLines.begin() + line);
        if (macroSelection >= macroListCount())
            macroSelection = -1;
    }
    int macroListSelection() const override { return macroSelection; }
    void selectMacroListLine(int line) override { macroSelection = inRange(macroLines, line) ? line : -1; }

    int eventListCount() const override { return static_cast<int>(eventLines.size()); }
    std::string eventListText(int line) const override { return at(eventLines, line); }
    void clearEventList() override
    {
        eventLines.clear();
        eventSelection = -1;
    }
    void addEventListLine(const std::string& text) override { eventLines.push_back(text); }
    // Any index past the end appends; a negative one, converted to size_t, becomes huge and so
    // also appends.
    void insertEventListLine(int line, const std::string& text) override
    {
        eventLines.insert(eventLines.begin() + std::min<size_t>(line, eventLines.size()), text);
    }
    // Unlike the macro list, removing an event line leaves eventSelection as it was.
    void removeEventListLine(int line) override
    {
        if (inRange(eventLines, line))
            eventLines.erase(eventLines.begin() + line);
    }
    int eventListSelection() const override { return eventSelection; }
    void selectEventListLine(int line) override { eventSelection = inRange(eventLines, line) ? line : -1; }
    int eventListItemHeight() const override { return itemHeight; }
    int eventListScrollPosition() const override { return scrollPosition; }
    PixelRect eventListScreenRect() const override { return eventRect; }
    void showEventListMenu(int x, int y) override;

    void openLineEditor(int line, const std::string& text) override
    {
        editorOpen = true;
        editorLine = line;
        editorText = text;
    }
    bool lineEditorOpen() const override { return editorOpen; }
    std::string lineEditorText() const override { return editorText; }
    // editorText is kept after closing, so a test can still read the last text.
    void closeLineEditor() override
    {
        editorOpen = false;
        editorLine = -1;
    }

    // Both file dialogs fill these, so a test can check the folder and filter used.
    std::string dialogFolder;       // where the last file dialog opened
    std::optional<Kind> dialogKind; // what it filtered for

    std::string nameText() const override { return name; }
    void setNameText(const std::string& text) override { name = text; }
    std::string repeatCountText() const override { return repeatText; }
    void setRepeatCountText(const std::string& text) override { repeatText = text; }
    void setRepeatCountEnabled(bool enabled) override { repeatEnabled = enabled; }
    void setFocus(MacroPageControl control) override { focus = control; }
    void requestRepaint() override { ++repaintRequests; }
    // Returns whatever the test preset; left unset, the chooser gives no file.
    std::optional<std::string> chooseOpenFile(Kind kind, const std::string& folder) override
    {
        dialogFolder = folder;
        dialogKind = kind;
        return importAnswer;
    }
    std::optional<std::string> chooseSaveFile(Kind kind, const std::string& folder) override
    {
        dialogFolder = folder;
        dialogKind = kind;
        return exportAnswer;
    }

private:
    static bool inRange(const std::vector<std::string>& lines, int line)
    {
        return line >= 0 && line < static_cast<int>(lines.size());
    }
    static std::string at(const std::vector<std::string>& lines, int line)
    {
        return inRange(lines, line) ? lines[line] : std::string();
    }
};

using RecordingMessages = test::RecordingProgramUi;

// Tests set now; each read returns it unchanged.
struct FakeClock final : TimeOfDayClock {
    int32_t now = 0;
    int32_t utcMillisecondsOfDay() override { return now; }
};

struct FakeGrab final : KeyboardGrab {
    bool grabbed = false;
    // release does not reset this count, so a test can see how many grabs happened.
    int grabs = 0;
    void grab() override
    {
        grabbed = true;
        ++grabs;
    }
    void release() override { grabbed = false; }
};

} // namespace z3::test
