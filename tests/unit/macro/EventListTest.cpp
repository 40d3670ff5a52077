/*
 * Drives EventList through MacroPageFixture: a test adds macros to the store, calls showMacroSteps
 * or right-clicks the page, then reads the fake view and the list's state. Each step is one line
 * and the pause after it is its own line, except after the last step, so n steps give 2n-1 lines
 * and line L belongs to step L/2. A right click selects the line under the cursor and opens the
 * menu, and the fake view runs view.menuChoice while that menu is open, so one click both selects
 * and runs a command. EditPause opens the line editor; Enter or focus loss stores the typed pause
 * and Escape keeps the old one.
 */
#include "MacroPageFixture.h"

#include <vector>

namespace z3 {
namespace {

using EventListTest = test::MacroPageFixture;
using Lines = std::vector<std::string>;

TEST_F(EventListTest, ShowsStepsAndThePausesBetweenThem)
{
    // Two steps give three lines: "[↓]A" for key 65 pressed, "    120ms" for step 0's pause, then
    // "[↑]A"; step 1's 30 ms never shows because no line follows it.
    addMacro(u"m", {{65, MacroAction::Press, 120}, {65, MacroAction::Release, 30}});
    store.modify([](MacroStoreData& data) {
        data.records[0].repeatFlag = 1;
        data.records[0].setRepeatCount(7);
    });
    events.showMacroSteps(0);
    EXPECT_EQ(view.eventLines, (Lines{"[↓]A", "    120ms", "[↑]A"}));
    // One line of each kind is counted here: a press and a release.
    EXPECT_EQ(events.state().pressCount, 1);
    EXPECT_EQ(events.state().releaseCount, 1);
    EXPECT_EQ(view.repeatText, "7");
    EXPECT_TRUE(view.repeatEnabled);

    // A repeat flag other than 1 shows "1", disabled.
    store.modify([](MacroStoreData& data) { data.records[0].repeatFlag = 2; });
    events.showMacroSteps(0);
    EXPECT_EQ(view.repeatText, "1");
    EXPECT_FALSE(view.repeatEnabled);
}

// No steps: the list is emptied, but the repeat text "42" and its enabled state stay as they were.
TEST_F(EventListTest, AMacroWithoutStepsEmptiesTheListAndKeepsTheRepeatEdit)
{
    addMacro(u"empty");
    view.eventLines = {"old"};
    view.repeatText = "42";
    view.repeatEnabled = true;
    events.showMacroSteps(0);
    EXPECT_TRUE(view.eventLines.empty());
    EXPECT_EQ(view.repeatText, "42");
    EXPECT_TRUE(view.repeatEnabled);
}

TEST_F(EventListTest, ARecordClaimingEverySlotShowsAll255Steps)
{
    addMacro(u"full");
    // The count is set straight in the record, so all 255 slots are read: 255 steps × 2 - 1 = 509
    // lines.
    store.modify([](MacroStoreData& data) { data.records[0].eventCount = 255; });
    events.showMacroSteps(0);
    EXPECT_EQ(view.eventLines.size(), 509u);
    // Index 12 is past the last record.
    events.showMacroSteps(12); // no such record: an empty list, nothing read past the store
    EXPECT_TRUE(view.eventLines.empty());
}

TEST_F(EventListTest, RightClickSelectsTheLineAtTheCursorHeight)
{
    addMacroWithSteps(u"m", 4); // 7 lines
    openPage();
    const struct {
        int scroll;
        int y; // relative to the list's top
        int x;
        int line;
        bool menu;
    } cases[] = {
        {0, 1, 105, 0, true}, {0, 47, 105, 2, true}, {2, 1, 105, 2, true}, // scrolled by two lines
        {0, 120, 105, 7, false},  // below the last line: no menu, no selection
        {0, 30, 50, 1, false},    // left of the list: no menu, the line is still selected
        {0, 200, 105, 12, false}, // below the list
    };
    for (const auto& c : cases) {
        view.menusShown.clear();
        view.scrollPosition = c.scroll;
        page.onRightButtonUp(c.x, view.eventRect.y + c.y);
        EXPECT_EQ(events.state().selectedLine, c.line) << c.y;
        EXPECT_EQ(view.eventSelection, c.line < 7 ? c.line : -1) << c.y;
        EXPECT_EQ(view.menusShown.size(), c.menu ? 1u : 0u) << c.y;
        EXPECT_EQ(events.state().menuLineCount, 7);
        // The menu's step is the clicked line's step (line / 2), or 0 when the line is past the
        // list.
        EXPECT_EQ(events.state().menuStep, c.line < 7 ? c.line / 2 : 0) << c.y;
    }
    view.itemHeight = 0;
    page.onRightButtonUp(105, view.eventRect.y + 50);
    EXPECT_EQ(events.state().selectedLine, 0);
}

TEST_F(EventListTest, RightClickOnAnEmptyListOpensTheMenu)
{
    addMacro(u"m");
    openPage();
    rightClickLine(3);
    EXPECT_EQ(view.menusShown.size(), 1u);
    EXPECT_EQ(events.state().menuMacro, 0);
    EXPECT_EQ(events.state().menuStep, 0);
}

TEST_F(EventListTest, DeleteOnAPauseLineDeletesTheStepAboveIt)
{
    addMacroWithSteps(u"m", 4);
    openPage();
    view.menuChoice = EventListCommand::Delete;
    rightClickLine(3);
    EXPECT_EQ(view.eventLines, (Lines{"[↓]A", "    10ms", "[↓]C", "    12ms", "[↓]D"}));
    EXPECT_EQ(events.state().selectedLine, 1);
    EXPECT_EQ(view.eventSelection, 1);
    rightClickLine(1);
    EXPECT_EQ(events.state().selectedLine, 0); // below 3 gives 0
    EXPECT_EQ(store.record(0).eventCount, 2);
}

// Command ids are 32780 and 32781, then two groups of six insert ids, 32802 to 32807 and 32809 to
// 32814; the neighbours of each range and other numbers map to nothing.
TEST(EventListCommandTest, OnlyTheMenusItemIdsAreCommands)
{
    const struct {
        int32_t id;
        std::optional<EventListCommand> command;
    } cases[] = {
        {32780, EventListCommand::EditPause},
        {32781, EventListCommand::Delete},
        {32802, EventListCommand::InsertLeftPressBefore},
        {32807, EventListCommand::InsertMiddleReleaseBefore},
        {32809, EventListCommand::InsertLeftPressAfter},
        {32814, EventListCommand::InsertMiddleReleaseAfter},
        {32779, std::nullopt},
        {32782, std::nullopt},
        {32801, std::nullopt},
        {32808, std::nullopt}, // between the two insertion groups
        {32815, std::nullopt},
        {0, std::nullopt},
        {-32802, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eventListCommandFromId(c.id), c.command) << c.id;
}

TEST_F(EventListTest, InsertCommandsAddMouseButtonStepsAroundTheClickedStep)
{
    using Command = EventListCommand;
    // Three steps A 10 B 11 C; an inserted step is a mouse button with a 30 ms pause. Before puts
    // it ahead of the clicked step, after puts it behind; inserting after C moves C's 12 ms pause
    // into view.
    const struct {
        EventListCommand command;
        int clickedLine;
        Lines lines;
    } cases[] = {
        {Command::InsertLeftPressBefore, 2,
            {"[↓]A", "    10ms", "[↓]Left_Key", "    30ms", "[↓]B", "    11ms", "[↓]C"}},
        {Command::InsertRightReleaseBefore, 1,
            {"[↑]Right_Key", "    30ms", "[↓]A", "    10ms", "[↓]B", "    11ms",
                "[↓]C"}}, // a pause line: its step
        {Command::InsertMiddlePressBefore, 0,
            {"[↓]Middle_Key", "    30ms", "[↓]A", "    10ms", "[↓]B", "    11ms", "[↓]C"}},
        {Command::InsertLeftPressAfter, 4,
            {"[↓]A", "    10ms", "[↓]B", "    11ms", "[↓]C", "    12ms", "[↓]Left_Key"}},
        {Command::InsertRightReleaseAfter, 0,
            {"[↓]A", "    10ms", "[↑]Right_Key", "    30ms", "[↓]B", "    11ms", "[↓]C"}},
        {Command::InsertMiddleReleaseAfter, 3,
            {"[↓]A", "    10ms", "[↓]B", "    11ms", "[↑]Middle_Key", "    30ms", "[↓]C"}},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty store holding one fresh three-step macro.
        store.replace({});
        addMacroWithSteps(u"m", 3);
        openPage();
        view.menuChoice = c.command;
        rightClickLine(c.clickedLine);
        EXPECT_EQ(view.eventLines, c.lines) << static_cast<int>(c.command);
        // In every case the selection moves down two lines, the height of one step and its pause.
        EXPECT_EQ(events.state().selectedLine, c.clickedLine + 2) << static_cast<int>(c.command);
    }
}

TEST_F(EventListTest, InsertAfterOnAnEmptyListCreatesTheFirstStep)
{
    addMacro(u"m");
    openPage();
    view.menuChoice = EventListCommand::InsertLeftReleaseAfter;
    rightClickLine(4);
    EXPECT_EQ(view.eventLines, Lines{"[↑]Left_Key"});
    // The new step is stored as key 240, released, with a 30 ms pause.
    EXPECT_EQ(store.record(0).event(0), (MacroEvent{240, MacroAction::Release, 30}));
    EXPECT_EQ(events.state().selectedLine, 0);
    EXPECT_EQ(view.eventSelection, 0);
}

TEST_F(EventListTest, TheTwoHundredFiftyFifthStepIsRefusedWithOverflow)
{
    // 253 + 1 = 254 steps is accepted; the next insert shows the message and changes nothing, so
    // 254 × 2 - 1 = 507 lines remain.
    addMacroWithSteps(u"m", 253);
    openPage();
    view.menuChoice = EventListCommand::InsertLeftPressBefore;
    rightClickLine(0);
    EXPECT_EQ(store.record(0).eventCount, 254);
    EXPECT_TRUE(messages.shown().empty());
    rightClickLine(0);
    EXPECT_EQ(messages.shown(), std::vector<std::string>{"Overflow!!!"});
    EXPECT_EQ(store.record(0).eventCount, 254);
    EXPECT_EQ(view.eventLines.size(), 507u);
    EXPECT_EQ(events.state().selectedLine, 0);
}

TEST_F(EventListTest, CommandsDoNothingWhileRecordingOrWithoutASelectedMacro)
{
    // Three steps give five lines; neither recording nor a macro selection of -1 lets a command
    // change them.
    addMacroWithSteps(u"m", 3);
    openPage();
    rightClickLine(2);
    events.setRecording(true);
    events.runCommand(EventListCommand::Delete);
    events.runCommand(EventListCommand::InsertLeftPressBefore);
    events.setRecording(false);
    view.macroSelection = -1;
    events.runCommand(EventListCommand::Delete);
    events.runCommand(EventListCommand::InsertLeftPressAfter);
    EXPECT_EQ(store.record(0).eventCount, 3);
    EXPECT_EQ(view.eventLines.size(), 5u);
}

// Leading blanks are skipped and digits are read up to the first non-digit, then kept modulo
// 65536: 70000 - 65536 = 4464. "-5", letters and an empty text give 0 rather than wrapping, and
// Escape keeps the old 11 ms.
TEST_F(EventListTest, EditedPausesAreStoredByTheirLowSixteenBits)
{
    const struct {
        const char* typed;
        bool enter; // else Escape
        int pause;
    } cases[] = {
        {"250", true, 250},
        {"70000", true, 4464},
        {"    99ms", true, 99},
        {" 12ms34", true, 12},
        {"-5", true, 0},
        {"abc", true, 0},
        {"", true, 0},
        {"250", false, 11},
        {"65535ms", true, 65535},
    };
    for (const auto& c : cases) {
        store.replace({});
        addMacroWithSteps(u"m", 3);
        openPage();
        rightClickLine(3); // pause of step 1 (11 ms)
        events.runCommand(EventListCommand::EditPause);
        ASSERT_TRUE(view.editorOpen);
        EXPECT_EQ(view.editorLine, 3);
        EXPECT_EQ(view.editorText, "    11ms");
        view.editorText = c.typed;
        if (c.enter)
            events.onEditorEnter();
        else
            events.onEditorEscape();
        EXPECT_FALSE(view.editorOpen);
        EXPECT_EQ(store.record(0).eventDelays[1], c.pause) << c.typed;
        EXPECT_EQ(view.eventLines[3], "    " + std::to_string(c.pause) + "ms") << c.typed;
        EXPECT_EQ(view.eventSelection, 3);
    }
}

TEST_F(EventListTest, FocusLossAndScrollingKeepTheEditedText)
{
    addMacroWithSteps(u"m", 3);
    openPage();
    rightClickLine(1);
    events.runCommand(EventListCommand::EditPause);
    view.editorText = "77";
    events.onEditorFocusLost();
    EXPECT_EQ(store.record(0).eventDelays[0], 77);
    events.onListResizedOrScrolled(); // no editor open: nothing happens
    EXPECT_EQ(store.record(0).eventDelays[0], 77);
}

TEST_F(EventListTest, EditPauseOpensOnlyOnAPauseLine)
{
    addMacroWithSteps(u"m", 3);
    openPage();
    for (int line : {0, 2, 4}) {
        rightClickLine(line);
        events.runCommand(EventListCommand::EditPause);
        EXPECT_FALSE(view.editorOpen) << line;
    }
    // A stray close of no editor stores nothing.
    events.applyEditedPause();
    // Step 2's pause keeps its 12 ms.
    EXPECT_EQ(store.record(0).eventDelays[2], 12);
}

} // namespace
} // namespace z3
