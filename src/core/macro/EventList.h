#pragma once

#include <cstdint>
#include <optional>

namespace z3 {

class MacroPageView;
class MacroStore;
class ProgramUi;

// Commands of the event list's context menu. The values are the menu items'
// ids; each group of insertions runs left, right, middle button, each with
// press then release.
enum class EventListCommand : int32_t {
    EditPause = 32780,
    Delete = 32781,
    InsertLeftPressBefore = 32802,
    InsertLeftReleaseBefore,
    InsertRightPressBefore,
    InsertRightReleaseBefore,
    InsertMiddlePressBefore,
    InsertMiddleReleaseBefore,
    InsertLeftPressAfter = 32809,
    InsertLeftReleaseAfter,
    InsertRightPressAfter,
    InsertRightReleaseAfter,
    InsertMiddlePressAfter,
    InsertMiddleReleaseAfter,
};

// The command a menu item's id stands for; any other number is none.
std::optional<EventListCommand> eventListCommandFromId(int32_t id);

// The state the event list shares with the recorder and the page.
struct EventListState {
    int32_t selectedLine = 0;  // the line selected whenever the list is refilled outside a recording
    int32_t pressCount = 0;    // press steps added since the list was last emptied
    int32_t releaseCount = 0;  // release steps likewise
    int32_t menuMacro = 0;     // macro the context-menu commands edit
    int32_t menuStep = 0;      // step they refer to
    int32_t menuLineCount = 0; // lines of the list at the last right-click
};

// The event list of the macro page: one macro's steps as lines (line 2k is
// step k, line 2k+1 the pause after it, the last step's pause not shown, so
// n steps give 2n-1 lines), the right-click and context-menu commands that
// insert and delete mouse-button steps, and the in-place editing of pauses.
// User-interface thread only.
class EventList {
public:
    EventList(MacroStore& store, MacroPageView& view, ProgramUi& messages);

    const EventListState& state() const { return m_state; }

    // Set by the recorder while a recording runs: appended lines then select
    // the last line, and the editing commands do nothing.
    void setRecording(bool recording) { m_recording = recording; }
    bool recording() const { return m_recording; }

    // Selects the line of the last step of `macro` (0 without steps), as
    // after loading the store at start-up.
    void selectLastStepOf(int macro);

    // Empties the list and zeroes the press and release counters.
    void clear();

    // Adds the lines of step k of `macro` at the end: the pause line of step
    // k-1 first (k > 0), then the step line; counts a press or release.
    void appendStepLines(int macro, int k);

    // Empties the list and shows every step of `macro`; with steps, the
    // repeat setting too (showRepeatSetting). Without steps the repeat edit
    // is left as it is: the refills after editing the same macro keep it.
    void showMacroSteps(int macro);

    // The repeat-count edit shows the count of `macro` (enabled) while its
    // repeat is on, else "1" (disabled).
    void showRepeatSetting(int macro);

    // A right-button release at a screen position while the page is shown
    // and no recording runs: selects the line at the cursor's height, and
    // opens the context menu when the cursor is over the list and on a line
    // (or the list is empty).
    void onRightButtonUp(int cursorX, int cursorY);

    // A context-menu command. The pause editor opens only through EditPause on a pause line: a typed
    // character (Ctrl+A) opens nothing, so no step line is ever read back as
    // a pause.
    void runCommand(EventListCommand command);

    // The in-place editor closes: Enter keeps the text, Escape discards it,
    // losing the focus keeps it, and so do the list's resizing and scrolling.
    void onEditorEnter() { endEdit(true); }
    void onEditorEscape() { endEdit(false); }
    void onEditorFocusLost() { endEdit(true); }
    void onListResizedOrScrolled() { endEdit(true); }

    // Takes the pause typed into the selected pause line: the text before
    // "ms" as a decimal prefix, stored by its low 16 bits (a negative number
    // stores 0) as the pause of the menu's step; the list is then refilled.
    // Runs after every closing of the editor.
    void applyEditedPause();

private:
    void insertStep(int position, uint8_t code, uint8_t action);
    void beginEdit(int line);
    void endEdit(bool keep);
    bool macroSelected() const;

    MacroStore& m_store;
    MacroPageView& m_view;
    ProgramUi& m_messages;
    EventListState m_state;
    bool m_recording = false;
    int m_editIndex = -1;
};

} // namespace z3
