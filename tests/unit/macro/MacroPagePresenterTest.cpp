/*
 * Drives MacroPagePresenter through the fixture's fakes and checks what reaches the fake view, the
 * store, the in-memory files and the message sink. Tests act the way the page's controls would:
 * pressButton takes the button index, which these tests use as 0 import, 1 export, 2 new macro by
 * the typed name, 3 remove, 4 start or stop recording, 5 apply the typed repeat count and 6 toggle
 * repeat. A call to selectMacroListLine followed by selectMacro stands for a click in the list.
 * Each test fills the store with addMacro before opening the page, because refillMacroList is what
 * copies the store into the view.
 */
#include "MacroPageFixture.h"
#include "core/ini/ProfileFile.h"
#include "core/macro/MacroFileCodec.h"

#include <vector>

namespace z3 {
namespace {

using MacroPagePresenterTest = test::MacroPageFixture;
using Lines = std::vector<std::string>;

TEST_F(MacroPagePresenterTest, RefillKeepsAnExistingCurrentMacroOrTakesTheLast)
{
    // Five macros, a to e, each a single press of X, so whichever one the refill lands on shows
    // the same event line.
    for (const char16_t* name : {u"a", u"b", u"c", u"d", u"e"})
        addMacro(name, {{'X', MacroAction::Press, 30}});
    const struct {
        int current;
        int selected;
    } cases[] = {{9, 4}, {2, 2}, {0, 0}, {-3, 0}};
    for (const auto& c : cases) {
        store.setCurrent(c.current);
        page.refillMacroList();
        EXPECT_EQ(view.macroLines, (Lines{"a", "b", "c", "d", "e"}));
        EXPECT_EQ(store.current(), c.selected) << c.current;
        EXPECT_EQ(view.macroSelection, c.selected) << c.current;
        // The name field follows the selected line, so a current of 9 shows "e".
        EXPECT_EQ(view.name, view.macroLines[c.selected]);
        EXPECT_EQ(view.eventLines, Lines{"[↓]X"});
    }
}

TEST_F(MacroPagePresenterTest, RefillWithoutMacrosLeavesTheOtherControls)
{
    view.macroLines = {"stale"};
    view.name = "typed";
    view.eventLines = {"[↓]A"};
    view.repeatText = "5";
    // With an empty store only the macro list is cleared; the name, step lines and repeat text set
    // before the refill survive.
    page.refillMacroList();
    EXPECT_TRUE(view.macroLines.empty());
    EXPECT_EQ(view.name, "typed");
    EXPECT_EQ(view.eventLines, Lines{"[↓]A"});
    EXPECT_EQ(view.repeatText, "5");
}

TEST_F(MacroPagePresenterTest, NewMacroCreatesOrSelectsByName)
{
    addMacro(u"first", {{'A', MacroAction::Press, 30}});
    addMacro(u"second", {{'B', MacroAction::Press, 30}});
    // The first macro repeats three times, so a later "1" in the repeat field proves the field was
    // reset rather than left over from this macro.
    store.modify([](MacroStoreData& data) {
        data.records[0].repeatFlag = 1;
        data.records[0].setRepeatCount(3);
    });
    openPage();
    view.selectMacroListLine(0);
    page.selectMacro();
    ASSERT_EQ(view.repeatText, "3");

    view.name = "second"; // exists: selected and shown, nothing added
    // Button 2 looks up the typed name first. An existing name only changes the selection and
    // moves focus to the macro list.
    page.pressButton(2);
    EXPECT_EQ(store.current(), 1);
    EXPECT_EQ(view.macroSelection, 1);
    EXPECT_EQ(view.macroLines.size(), 2u);
    EXPECT_EQ(view.eventLines, Lines{"[↓]B"});
    EXPECT_EQ(view.focus, MacroPageControl::MacroList);

    view.selectMacroListLine(0);
    page.selectMacro();
    view.name = "新的宏名字也可以很长很长很长很长很长很长"; // 22 units: stored as its first 19
    page.pressButton(2);
    // The name is new, so a third record is appended and becomes current at index 2, and its list
    // line and name field carry the shortened text.
    EXPECT_EQ(store.count(), 3);
    EXPECT_EQ(store.current(), 2);
    EXPECT_EQ(view.macroSelection, 2);
    EXPECT_EQ(view.macroLines.back(), "新的宏名字也可以很长很长很长很长很长很");
    EXPECT_EQ(view.name, view.macroLines.back());
    EXPECT_TRUE(view.eventLines.empty());
    EXPECT_EQ(view.repeatText, "1"); // not the first macro's 3
    EXPECT_FALSE(view.repeatEnabled);
    page.pressButton(5); // set: the new macro keeps its count of 1
    EXPECT_EQ(store.record(2).repeatCount(), 1);
    // Applying the count touched only the new record; the first macro still holds 3.
    EXPECT_EQ(store.record(0).repeatCount(), 3);
}

// However a macro becomes selected, the page shows it wholly (steps, repeat
// setting), and the event list's commands then edit that macro. The macro
// shown before has steps and its repeat on, so nothing of it may linger.
TEST_F(MacroPagePresenterTest, EveryWayOfSelectingShowsTheWholeMacro)
{
    // Each target gives the macro to be selected either one step or none, plus a repeat flag, with
    // the text and enabled state the repeat field must then show; its count of 4 appears only when
    // the flag is 1.
    struct Target {
        bool steps;
        uint8_t repeatFlag;
        const char* repeatText;
        bool repeatEnabled;
    };
    const Target targets[] = {
        {true, 0, "1", false}, {false, 0, "1", false}, {false, 1, "4", true},
        {false, 2, "1", false}, // only flag 1 is "on"
    };
    enum class Way { Click, NewByName, RemovingTheNext };
    for (const Way way : {Way::Click, Way::NewByName, Way::RemovingTheNext}) {
        for (const Target& t : targets) {
            const auto label = ::testing::Message()
                << "way " << static_cast<int>(way) << " flag " << int{t.repeatFlag} << " steps " << t.steps;
            // Each pass starts from an empty store, so records and counts from the previous pass
            // cannot leak in.
            store.replace(MacroStoreData{});
            addMacro(u"shown", {{'A', MacroAction::Press, 30}});
            addMacro(u"target");
            addMacro(u"next", {{'N', MacroAction::Press, 30}});
            store.modify([&](MacroStoreData& data) {
                data.records[0].repeatFlag = 1;
                data.records[0].setRepeatCount(3);
                data.records[1].repeatFlag = t.repeatFlag;
                data.records[1].setRepeatCount(4);
                if (t.steps)
                    data.records[1].setEvent(data.records[1].eventCount++, {'B', MacroAction::Press, 30});
            });
            // Makes "shown" current so that the page opens on the macro with a step and a repeat
            // count of 3 rather than on the last macro.
            store.setCurrent(0);
            openPage();
            ASSERT_EQ(view.repeatText, "3") << label;

            switch (way) {
            case Way::Click:
                view.selectMacroListLine(1);
                page.selectMacro();
                break;
            case Way::NewByName:
                view.name = "target";
                page.newMacro();
                break;
            case Way::RemovingTheNext:
                view.selectMacroListLine(2);
                page.removeSelectedMacro();
                break;
            }
            EXPECT_EQ(view.macroSelection, 1) << label;
            EXPECT_EQ(view.name, "target") << label;
            EXPECT_EQ(view.eventLines, t.steps ? Lines{"[↓]B"} : Lines{}) << label;
            EXPECT_EQ(view.repeatText, t.repeatText) << label;
            EXPECT_EQ(view.repeatEnabled, t.repeatEnabled) << label;

            // Insert a left-button press after the first step (or into the
            // empty list): it goes into the macro shown.
            view.menuChoice = EventListCommand::InsertLeftPressAfter;
            // The fixture routes the menu choice to the event list, so this right-click inserts
            // into whichever record the page now shows, and record 0 keeps its one step.
            rightClickLine(0);
            EXPECT_EQ(store.record(1).eventCount, t.steps ? 2 : 1) << label;
            EXPECT_EQ(store.record(0).eventCount, 1) << label;
            EXPECT_EQ(view.eventLines.back(), "[↓]Left_Key") << label;
        }
    }
}

TEST_F(MacroPagePresenterTest, NewMacroRefusesAnEmptyNameAndAThirteenthMacro)
{
    addMacro(u"only");
    openPage();
    // An empty name is refused silently.
    view.name = "";
    page.newMacro();
    EXPECT_EQ(store.count(), 1);
    // Eleven more one-letter names bring the store to twelve.
    for (int i = 1; i < 12; ++i)
        addMacro(std::u16string(1, static_cast<char16_t>(u'a' + i)));
    openPage();
    view.name = "thirteenth";
    // A thirteenth macro is refused without any message, and the list keeps twelve lines.
    page.newMacro();
    EXPECT_EQ(store.count(), 12);
    EXPECT_EQ(view.macroLines.size(), 12u);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(MacroPagePresenterTest, RemovingAMacroSelectsTheOneBefore)
{
    addMacro(u"a", {{'A', MacroAction::Press, 30}});
    addMacro(u"b", {{'B', MacroAction::Press, 30}});
    addMacro(u"c", {{'C', MacroAction::Press, 30}});
    openPage();
    view.selectMacroListLine(0);
    page.pressButton(3);
    EXPECT_EQ(view.macroLines, (Lines{"b", "c"}));
    EXPECT_EQ(view.macroSelection, 0);
    EXPECT_EQ(store.current(), 0);
    EXPECT_EQ(view.name, "b");
    EXPECT_EQ(view.eventLines, Lines{"[↓]B"});

    view.selectMacroListLine(1);
    // Removing the last line, "c", moves the selection back to "b".
    page.pressButton(3);
    EXPECT_EQ(view.macroLines, Lines{"b"});
    EXPECT_EQ(view.name, "b");

    // The repeat field is changed first, so removing the only macro can be seen to reset it to "1"
    // and disabled, with the name and steps blank.
    view.repeatText = "9";
    view.repeatEnabled = true;
    page.pressButton(3);
    EXPECT_TRUE(view.macroLines.empty());
    EXPECT_EQ(store.count(), 0);
    EXPECT_EQ(view.name, "");
    EXPECT_EQ(view.repeatText, "1");
    EXPECT_FALSE(view.repeatEnabled);
    EXPECT_TRUE(view.eventLines.empty());
    page.pressButton(3); // nothing left to remove
    EXPECT_EQ(store.count(), 0);
}

TEST_F(MacroPagePresenterTest, RemovingDoesNothingWhileRecordingOrWithoutSelection)
{
    addMacro(u"a");
    addMacro(u"b");
    openPage();
    // With no list selection, remove does nothing.
    view.macroSelection = -1;
    page.pressButton(3);
    EXPECT_EQ(store.count(), 2);
    view.selectMacroListLine(1);
    page.pressButton(4);
    page.pressButton(3);
    EXPECT_EQ(store.count(), 2);
    page.pressButton(4);
}

TEST_F(MacroPagePresenterTest, ApplyRepeatCountClampsStoresAndSaves)
{
    // Each case gives the typed text, the count stored in record 1 and the text left in the field.
    // Values outside 1..65535 are clamped and the field is rewritten, while "12abc" stores its
    // leading digits, 12, and " 65535" stores its number, both leaving the typed text as it was.
    const struct {
        const char* typed;
        int stored;
        const char* shown;
    } cases[] = {
        {"0", 1, "1"},
        {"-7", 1, "1"},
        {"", 1, "1"},
        {"100000", 65535, "65535"},
        {"12abc", 12, "12abc"},
        {" 65535", 65535, " 65535"},
    };
    addMacro(u"a");
    addMacro(u"b");
    openPage();
    for (const auto& c : cases) {
        view.repeatText = c.typed;
        // Counting writes from zero in each case checks that every apply saves exactly once, even
        // when the value does not change.
        files.writes = 0;
        page.pressButton(5);
        EXPECT_EQ(store.record(1).repeatCount(), c.stored) << c.typed;
        EXPECT_EQ(view.repeatText, c.shown) << c.typed;
        EXPECT_EQ(files.writes, 1);
        // The saved Macro.dat is read back as a profile file: key "1" in section "Macros" decodes
        // to a record with the stored count, and macroNum holds the count of 2.
        const ProfileFile saved = ProfileFile::parse(files.files["/app/Macro.dat"]);
        EXPECT_EQ(MacroFileCodec::decodeRecord(saved.read("Macros", "1", 4000)).repeatCount(), c.stored);
        EXPECT_EQ(saved.read("Macros", "macroNum", 10), "2");
    }
}

TEST_F(MacroPagePresenterTest, ToggleRepeatShowsTheCountOnlyWhileOn)
{
    addMacro(u"a");
    // A count of 5 with the repeat flag off.
    store.modify([](MacroStoreData& data) { data.records[0].setRepeatCount(5); });
    openPage();
    // Turning repeat on shows the stored 5 and enables the field; turning it off shows "1" and
    // disables the field, yet the stored 5 stays.
    page.pressButton(6);
    EXPECT_EQ(store.record(0).repeatFlag, 1);
    EXPECT_EQ(view.repeatText, "5");
    EXPECT_TRUE(view.repeatEnabled);
    page.pressButton(6);
    EXPECT_EQ(store.record(0).repeatFlag, 0);
    EXPECT_EQ(view.repeatText, "1");
    EXPECT_FALSE(view.repeatEnabled);
    EXPECT_EQ(store.record(0).repeatCount(), 5);
    EXPECT_EQ(files.writes, 0); // nothing saved
}

// Repeat is on only for flag 1 (a foreign Macro.dat may hold others): the
// button is drawn by it and a click switches what is shown.
TEST_F(MacroPagePresenterTest, OnlyRepeatFlagOneShowsAsOn)
{
    const struct {
        uint8_t flag;
        bool shownOn;
        uint8_t toggled;
    } cases[] = {{0, false, 1}, {1, true, 0}, {2, false, 1}, {255, false, 1}};
    for (const auto& c : cases) {
        store.replace(MacroStoreData{});
        addMacro(u"a", {{'A', MacroAction::Press, 30}});
        store.modify([&](MacroStoreData& data) {
            data.records[0].repeatFlag = c.flag;
            data.records[0].setRepeatCount(5);
        });
        openPage();
        EXPECT_EQ(page.currentMacroRepeats(), c.shownOn) << int{c.flag};
        EXPECT_EQ(view.repeatEnabled, c.shownOn) << int{c.flag};
        page.pressButton(6);
        EXPECT_EQ(store.record(0).repeatFlag, c.toggled) << int{c.flag};
        EXPECT_EQ(page.currentMacroRepeats(), c.toggled == 1) << int{c.flag};
        EXPECT_EQ(view.repeatEnabled, c.toggled == 1) << int{c.flag};
    }
    store.replace(MacroStoreData{});
    store.modify([](MacroStoreData& data) { data.records[0].repeatFlag = 1; }); // a free slot
    // With a count of 0, the flag in slot 0 is not consulted and no current macro repeats.
    EXPECT_FALSE(page.currentMacroRepeats());
}

TEST_F(MacroPagePresenterTest, ImportAndExportGoThroughTheChosenFiles)
{
    addMacro(u"mine");
    openPage();
    page.pressButton(0); // cancelled
    // Export without a chosen file is cancelled too, so nothing is written.
    page.pressButton(1);
    EXPECT_EQ(store.count(), 1);
    EXPECT_EQ(files.writes, 0);

    view.exportAnswer = "/home/u/out.dat";
    // This export writes the store holding "mine", which the later import of the same file brings
    // back.
    page.pressButton(1);
    MacroStoreData other;
    other.count = 2;
    other.records[0].setName(u"x");
    other.records[1].setName(u"y");
    files.files["/home/u/in.dat"] = MacroFileCodec::fileBytes(other);
    view.importAnswer = "/home/u/in.dat";
    // The import replaces the store with x and y and selects the last of them, without saving
    // Macro.dat.
    page.pressButton(0);
    EXPECT_EQ(view.macroLines, (Lines{"x", "y"}));
    EXPECT_EQ(view.macroSelection, 1);
    EXPECT_EQ(files.files.count("/app/Macro.dat"), 0u); // imports stay in memory

    view.importAnswer = "/home/u/out.dat";
    page.pressButton(0);
    EXPECT_EQ(view.macroLines, Lines{"mine"});

    view.importAnswer = "/home/u/gone.dat";
    view.name = "kept";
    // A missing file shows the not-found message and empties the list, yet keeps the typed name.
    page.pressButton(0);
    EXPECT_EQ(messages.shown(), std::vector<std::string>{"找不到配置文件"});
    EXPECT_TRUE(view.macroLines.empty());
    EXPECT_EQ(view.name, "kept");
}

TEST_F(MacroPagePresenterTest, AFailedSaveTellsTheUserWhichFile)
{
    addMacro(u"mine");
    openPage();
    files.failWrites = true;
    view.exportAnswer = "/home/u/out.dat";
    page.pressButton(1); // export
    page.pressButton(5); // repeat count: saves Macro.dat
    // Each failed write shows one message naming its file, in the order the writes happened.
    EXPECT_EQ(messages.shown(),
        (std::vector<std::string>{"无法保存 /home/u/out.dat：请检查该文件夹是否存在、可写，磁盘是否已满",
            "无法保存 /app/Macro.dat：请检查该文件夹是否存在、可写，磁盘是否已满"}));
}

TEST_F(MacroPagePresenterTest, KeyFilterConsumesEscapeReturnAndF10Keys)
{
    const struct {
        uint32_t message;
        uint32_t wParam;
        bool consumed;
    } cases[] = {
        {WindowMessage::KeyDown, 27, true},
        {WindowMessage::KeyDown, 13, true},
        {WindowMessage::KeyUp, 27, false}, // the in-place edit acts on these
        {WindowMessage::KeyUp, 13, false},
        {WindowMessage::SysKeyDown, 13, false},
        {WindowMessage::KeyDown, 121, true},
        {WindowMessage::KeyUp, 121, true},
        {WindowMessage::SysKeyDown, 121, true},
        {WindowMessage::SysKeyUp, 121, true},
        {WindowMessage::Char, 121, false}, // a typed "y"
        {WindowMessage::Char, 27, false},
        {WindowMessage::KeyDown, 'A', false},
    };
    // Escape (27) and Return (13) are consumed only as KeyDown, and F10 (121) in every key
    // message, the system ones included. Char messages and other keys pass through.
    for (const auto& c : cases)
        EXPECT_EQ(page.preTranslateKey({c.message, c.wParam}), c.consumed) << c.message << "/" << c.wParam;
}

TEST_F(MacroPagePresenterTest, WhileRecordingKeysAreRecordedBeforeTheFilter)
{
    addMacro(u"a");
    openPage();
    // While recording, the recorder sees each key before the filter. Escape and F10 are consumed
    // as recorded steps, while a release of Z, which was never pressed, is not consumed.
    page.pressButton(4);
    EXPECT_TRUE(page.preTranslateKey({WindowMessage::KeyDown, 27}));
    EXPECT_FALSE(page.preTranslateKey({WindowMessage::KeyUp, 'Z'})); // ignored release: standard handling
    EXPECT_TRUE(page.preTranslateKey({WindowMessage::SysKeyDown, 121}));
    page.pressButton(4);
    EXPECT_EQ(store.record(0).eventCount, 2);
    // The clock never moved, so the pause between the two presses reads 0ms.
    EXPECT_EQ(view.eventLines, (Lines{"[↓]ESCAPE", "    0ms", "[↓]F10"}));
}

TEST_F(MacroPagePresenterTest, RightClicksAreIgnoredWhileRecording)
{
    addMacro(u"a", {{'A', MacroAction::Press, 30}});
    openPage();
    page.pressButton(4);
    // A right-click during recording opens no menu; after stopping, the same click opens one.
    rightClickLine(0);
    EXPECT_TRUE(view.menusShown.empty());
    page.pressButton(4);
    rightClickLine(0);
    EXPECT_EQ(view.menusShown.size(), 1u);
}

TEST_F(MacroPagePresenterTest, MacroFilesAreChosenInTheDataFolder)
{
    // An installed copy keeps the user's files apart from the program.
    const AppPaths installed("/usr/lib/zerrat-z3", "/home/u/.config/zerrat-z3");
    // A second presenter over the same fakes, but with paths whose data folder is separate from
    // the program folder.
    MacroPagePresenter installedPage{store, events, recorder, view, messages, files, installed, view};
    addMacro(u"mine");
    installedPage.refillMacroList();
    // Import (0) and export (1) both open the chooser in the data folder with the macro file kind.
    // The fields are cleared first, so each button's values are its own.
    for (const int button : {0, 1}) {
        view.dialogFolder.clear();
        view.dialogKind.reset();
        installedPage.pressButton(button);
        EXPECT_EQ(view.dialogFolder, "/home/u/.config/zerrat-z3") << button;
        EXPECT_EQ(view.dialogKind, FileChooser::Kind::Macro) << button;
    }
}

} // namespace
} // namespace z3
