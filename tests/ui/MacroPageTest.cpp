// The macro page's widgets on a plain stand-in main window: they show what
// the page's logic says, report what the user does, keep the keyboard only
// while recording, and leave the store and Macro.dat as the commands say.
#include "ui/macro/MacroPage.h"

#include "core/app/AppPaths.h"
#include "core/config/ConfigModel.h"
#include "core/io/FileChooser.h"
#include "core/macro/MacroFile.h"
#include "core/macro/MacroStore.h"
#include "core/macro/StepText.h"
#include "core/skin/SkinLayouts.h"
#include "core/text/UserTexts.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/MemoryFileSystem.h"
#include "support/RecordingProgramUi.h"
#include "support/TempDir.h"
#include "ui/macro/EventListWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <deque>
#include <filesystem>
#include <gtest/gtest.h>

namespace z3 {
namespace {

// Hands out queued answers first in first out to open and save requests alike, and logs each
// request's kind and folder; once the queue is empty every request gets nullopt, as a cancelled
// dialog gives.
struct FakeDialogs final : FileChooser {
    std::deque<std::optional<std::string>> answers;
    std::vector<std::pair<Kind, std::string>> asked;

    std::optional<std::string> next(Kind kind, const std::string& folder)
    {
        asked.emplace_back(kind, folder);
        if (answers.empty())
            return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::string> chooseOpenFile(Kind kind, const std::string& folder) override
    {
        return next(kind, folder);
    }
    std::optional<std::string> chooseSaveFile(Kind kind, const std::string& folder) override
    {
        return next(kind, folder);
    }
};

using Messages = test::RecordingProgramUi;

// X keycodes (evdev + 8).
constexpr quint32 kXA = 38;
// Used with sendKey as the native keycode beside the Qt key.
constexpr quint32 kXB = 56;

// Indexes for pressButton, counted from 0: Import 0 up to ToggleRepeat 6.
enum Button { Import = 0, Export, New, Remove, Record, ApplyRepeatCount, ToggleRepeat };

// Only the four text controls get rectangles; the first test checks each widget lands exactly on
// its own.
SkinLayouts testLayouts()
{
    SkinLayouts layouts;
    layouts.controls[MacroPageControl::RepeatCountEdit] = {20, 10, 100, 20};
    layouts.controls[MacroPageControl::NameEdit] = {20, 40, 200, 20};
    layouts.controls[MacroPageControl::MacroList] = {20, 70, 200, 230};
    layouts.controls[MacroPageControl::EventList] = {240, 70, 260, 230};
    return layouts;
}

class MacroPageTest : public ::testing::Test {
public:
    test::TempDir dir;
    // Rooted in the temporary folder, so Macro.dat is written there and goes with it.
    AppPaths paths{dir.path().string()};
    PosixFileSystem files;
    QWidget window;
    SkinLayouts layouts = testLayouts();
    ConfigModel model;
    MacroStore store;
    FakeDialogs dialogs;
    Messages messages;
    int repaints = 0;
    // Declared last, so it is destroyed before the members its context refers to.
    std::unique_ptr<MacroPage> page;

    void SetUp() override
    {
        window.resize(640, 400);
        window.show();
        window.activateWindow();
        // The window must be exposed and active before the page is built on it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        page = makePage(files);
    }

    // The page on `pageFiles`, as the window's context hands it over.
    std::unique_ptr<MacroPage> makePage(FileSystem& pageFiles)
    {
        // The folder handed over is the temporary one, which the export test finds as the
        // chooser's folder; the first callback counts repaints and the last two do nothing.
        return std::make_unique<MacroPage>(
            MainWindowContext{window, layouts, QString(), QString::fromStdString(dir.path().string()),
                pageFiles, paths, model, store, dialogs, messages, [this] { ++repaints; }, [] {}, [] {}});
    }

    void TearDown() override
    {
        // The page goes first; then every menu still at top level is deleted, because top-level
        // widgets outlive the fixture and openMenu would find them in the next test.
        page.reset();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(top) != nullptr)
                delete top;
    }

    MacroPageWidgets& w() { return page->widgets(); }
    EventListWidget& eventList() { return *w().eventList(); }

    void addMacro(const std::u16string& name, std::initializer_list<MacroEvent> steps = {})
    {
        // A failing ASSERT inside the lambda ends only the lambda; the new macro is the current
        // record, and its steps are appended by raising eventCount one at a time.
        store.modify([&](MacroStoreData& data) {
            ASSERT_TRUE(data.createMacro(name));
            MacroRecord& record = data.records[data.current];
            for (const MacroEvent& step : steps)
                record.setEvent(record.eventCount++, step);
        });
    }

    void openPage()
    {
        // Controls come before the list is filled, and settle lets layout finish before geometry
        // checks.
        page->commands().createControls();
        page->commands().refillMacroList();
        settle(); // laid out
    }

    static void settle()
    {
        // A fixed five passes, not a wait on a condition, so work posted more than five passes
        // deep would not have run yet.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    std::vector<std::string> eventLines()
    {
        std::vector<std::string> lines;
        // The list interleaves steps and pauses: A press 120 then A release 30 gives "[↓]A", "
        // 120ms", "[↑]A", with no line for the last step's pause.
        for (int i = 0; i < eventList().count(); ++i)
            lines.push_back(eventList().item(i)->text().toStdString());
        return lines;
    }

    QMenu* openMenu()
    {
        // Found by object name and visibility, because the popup is a top-level widget, not a
        // child of the list.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(top);
                menu && menu->objectName() == "eventListMenu" && menu->isVisible())
                return menu;
        return nullptr;
    }

    // A right-button release over line `line` of the event list, as the user makes it.
    void rightClickLine(int line)
    {
        QWidget* viewport = eventList().viewport();
        const QPoint at(10, line * eventList().lineHeight() + eventList().lineHeight() / 2);
        // Only a release is sent; the menu opens on the release alone.
        QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, at);
    }

    // Chooses the menu item at `path` (texts from the top) of the open menu.
    void choose(std::initializer_list<QString> path)
    {
        QMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        QMenu* level = menu;
        QAction* action = nullptr;
        // Each text is looked up in the current level (the last equal text wins), and an entry
        // with a submenu becomes the level for the next text; the action of the last text is the
        // one triggered.
        for (const QString& text : path) {
            action = nullptr;
            for (QAction* candidate : level->actions())
                if (candidate->text() == text)
                    action = candidate;
            ASSERT_NE(action, nullptr) << text.toStdString();
            if (action->menu() != nullptr)
                level = action->menu();
        }
        // The offscreen platform leaves no window active after a popup: the
        // window is active again before the command runs, as on a desktop.
        menu->hide();
        settle();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The command runs with the menu already hidden and the window active again.
        action->trigger();
        // Deleted later rather than at once, and the following settle runs that deletion.
        menu->deleteLater();
        settle();
    }

    void sendKey(QEvent::Type type, quint32 xKeycode, int qtKey)
    {
        QKeyEvent event(type, qtKey, Qt::NoModifier, xKeycode, 0, 0);
        // Sent to the window's QWindow, where platform key events arrive, not to a focused widget.
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    }
    void typeKey(quint32 xKeycode, int qtKey)
    {
        sendKey(QEvent::KeyPress, xKeycode, qtKey);
        sendKey(QEvent::KeyRelease, xKeycode, qtKey);
    }
};

TEST_F(MacroPageTest, ControlsAppearAtTheirRectanglesInThePagesLookAndGoAway)
{
    addMacro(u"one");
    // The macro added last is current, so its steps fill the event list.
    addMacro(u"two", {{'A', MacroAction::Press, 120}, {'A', MacroAction::Release, 30}});
    openPage();
    ASSERT_TRUE(page->controlsExist());
    EXPECT_EQ(w().repeatEdit()->geometry(), QRect(20, 10, 100, 20));
    EXPECT_EQ(w().nameEdit()->geometry(), QRect(20, 40, 200, 20));
    EXPECT_EQ(w().macroList()->geometry(), QRect(20, 70, 200, 230));
    EXPECT_EQ(eventList().geometry(), QRect(240, 70, 260, 230));
    for (QWidget* control : {static_cast<QWidget*>(w().nameEdit()), static_cast<QWidget*>(w().macroList())}) {
        const QImage pixels = control->grab().toImage();
        // The pixel two in from the bottom-right corner shows the page's dark background, and the
        // font is 10 points.
        EXPECT_EQ(QColor(pixels.pixel(pixels.width() - 2, pixels.height() - 2)), QColor(30, 30, 30));
        EXPECT_EQ(control->font().pointSize(), 10);
    }
    EXPECT_FALSE(w().nameEdit()->hasFrame());

    EXPECT_EQ(w().macroList()->count(), 2);
    EXPECT_EQ(w().macroList()->currentRow(), 1);
    // Lines of one height that do not overlap, whatever the font's glyphs.
    for (QListWidget* list : {w().macroList(), static_cast<QListWidget*>(&eventList())}) {
        const QRect first = list->visualItemRect(list->item(0));
        // Both lists use the event list's line height, and each line starts one pixel below the
        // previous one's bottom: no gap, no overlap.
        EXPECT_EQ(first.height(), eventList().lineHeight());
        EXPECT_EQ(list->visualItemRect(list->item(1)).top(), first.bottom() + 1);
    }
    EXPECT_EQ(w().nameEdit()->text(), "two");
    // Only the 120 ms after step 0 is listed; the 30 ms after the last step is not.
    EXPECT_EQ(eventLines(), (std::vector<std::string>{"[↓]A", "    120ms", "[↑]A"}));

    page->commands().destroyControls();
    EXPECT_FALSE(page->controlsExist());
    EXPECT_EQ(w().eventList(), nullptr);
    // Destroying leaves no list widget anywhere under the window.
    EXPECT_EQ(window.findChildren<QListWidget*>().size(), 0);
    openPage(); // created anew and filled from the store
    EXPECT_EQ(w().macroList()->count(), 2);
}

TEST_F(MacroPageTest, ChoosingAMacroShowsItAndSelectionsByThePageDoNotReportBack)
{
    addMacro(u"one", {{'B', MacroAction::Press, 30}});
    addMacro(u"two");
    openPage();
    w().macroList()->setFocus();
    // A real click on row 0 is a user choice, so the store's current macro follows it.
    QTest::mouseClick(w().macroList()->viewport(), Qt::LeftButton, Qt::NoModifier,
        w().macroList()->visualItemRect(w().macroList()->item(0)).center());
    EXPECT_EQ(store.current(), 0);
    EXPECT_EQ(w().nameEdit()->text(), "one");
    EXPECT_EQ(eventLines(), (std::vector<std::string>{"[↓]B"}));
    // A press below the last line keeps the selection, as in a list box.
    QTest::mouseClick(w().macroList()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 200));
    EXPECT_EQ(w().macroListSelection(), 0);

    // A line selected by the page does not report a choice back.
    w().selectMacroListLine(1);
    EXPECT_EQ(store.current(), 0);
    EXPECT_EQ(eventLines(), (std::vector<std::string>{"[↓]B"}));

    // "New" with an existing name selects its line and shows that macro.
    w().selectMacroListLine(0);
    w().nameEdit()->setText("two");
    page->commands().pressButton(New);
    EXPECT_EQ(w().macroList()->currentRow(), 1);
    EXPECT_EQ(store.current(), 1);
    EXPECT_TRUE(eventLines().empty());
}

TEST_F(MacroPageTest, NamesTypedIntoTheEditBecomeMacrosByTheStoresRules)
{
    openPage();
    struct Case {
        QString typed;
        QString listed; // empty: no macro made
    };
    // Each case keeps at most 19 UTF-16 units. 26 letters keep their first 19, and 18 x's plus an
    // emoji would reach 20. Cutting at 19 would split the emoji's surrogate pair, so only the 18
    // x's stay. An empty name makes nothing.
    const Case cases[] = {
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrs"}, // cut to 19 units
        {"宏命令测试", "宏命令测试"},
        {QString("x").repeated(18) + QString::fromUtf8("😀"), QString("x").repeated(18)}, // no half pair
        {"", ""},
    };
    for (const Case& c : cases) {
        const int before = w().macroList()->count();
        w().nameEdit()->setText(c.typed);
        page->commands().pressButton(New);
        if (c.listed.isEmpty()) {
            EXPECT_EQ(w().macroList()->count(), before);
            continue;
        }
        ASSERT_EQ(w().macroList()->count(), before + 1) << c.typed.toStdString();
        EXPECT_EQ(w().macroList()->item(before)->text(), c.listed);
        EXPECT_EQ(w().macroListSelection(), before);
    }
    // A full store takes no 13th macro and says nothing.
    for (int i = store.count(); i < MacroStoreData::kMaxMacros; ++i) {
        w().nameEdit()->setText(QString("m%1").arg(i));
        page->commands().pressButton(New);
    }
    ASSERT_EQ(w().macroList()->count(), MacroStoreData::kMaxMacros);
    w().nameEdit()->setText("thirteenth");
    page->commands().pressButton(New);
    EXPECT_EQ(w().macroList()->count(), MacroStoreData::kMaxMacros);
    // No message was shown for any cut, empty or refused name.
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(MacroPageTest, TheContextMenuInsertsAndDeletesStepsAtTheClickedLine)
{
    addMacro(u"m", {{'A', MacroAction::Press, 40}, {'A', MacroAction::Release, 30}});
    openPage();
    rightClickLine(1); // the pause after step 0
    // The right click also selects the clicked line.
    EXPECT_EQ(eventList().currentRow(), 1);
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<QString> top;
    for (QAction* action : menu->actions())
        top.push_back(action->text());
    EXPECT_EQ(top, (std::vector<QString>{"选项前添加    ", "选项后添加 ", "修改延迟", "删除此项"}));

    // Inserting after the pause line puts the new step at index 1, between the two steps. Step 0
    // keeps its 40 ms, and the new step's 30 ms shows as its pause.
    choose({"选项后添加 ", "中键", "按下  "});
    const MacroRecord record = store.record(0);
    ASSERT_EQ(record.eventCount, 3);
    EXPECT_EQ(record.event(1), (MacroEvent{MacroCode::MiddleButton, MacroAction::Press, 30}));
    EXPECT_EQ(
        eventLines(), (std::vector<std::string>{"[↓]A", "    40ms", "[↓]Middle_Key", "    30ms", "[↑]A"}));

    rightClickLine(4);
    choose({"删除此项"});
    EXPECT_EQ(store.record(0).eventCount, 2);
    EXPECT_EQ(eventLines(), (std::vector<std::string>{"[↓]A", "    40ms", "[↓]Middle_Key"}));

    // Below the last line: the selection goes and no menu opens.
    rightClickLine(7);
    EXPECT_EQ(openMenu(), nullptr);
    EXPECT_EQ(eventList().selectedItems().size(), 0);
}

TEST_F(MacroPageTest, ThePauseEditorTakesEnterKeepsOnFocusLossAndDropsEscape)
{
    addMacro(u"m", {{'A', MacroAction::Press, 40}, {'A', MacroAction::Release, 30}});
    openPage();
    struct Case {
        const char* name;
        QString typed;
        std::function<void(MacroPageTest&)> close;
        uint16_t stored;
    };
    // The cases run in order on one macro: escape keeps the 250 stored by enter, 70000 wraps in 16
    // bits to 70000 − 65536 = 4464, and a negative or non-numeric text stores 0.
    const Case cases[] = {
        {"enter", "250",
            [](MacroPageTest& t) {
                QTest::keyPress(t.eventList().editor(), Qt::Key_Return);
                QTest::keyRelease(t.eventList().editor(), Qt::Key_Return);
            },
            250},
        {"escape", "999",
            [](MacroPageTest& t) {
                QTest::keyPress(t.eventList().editor(), Qt::Key_Escape);
                QTest::keyRelease(t.eventList().editor(), Qt::Key_Escape);
            },
            250},
        {"focus lost", "70000", [](MacroPageTest& t) { t.w().nameEdit()->setFocus(); }, 4464},
        {"negative", "-5", [](MacroPageTest& t) { t.eventList().setFocus(); }, 0},
        {"text", "abc", [](MacroPageTest& t) { t.eventList().setFocus(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rightClickLine(1);
        choose({"修改延迟"});
        QLineEdit* editor = eventList().editor();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->hasFocus());
        EXPECT_EQ(editor->selectedText(), editor->text());
        // The editor covers the pause line's rectangle, grown by 2 pixels above and below.
        EXPECT_EQ(editor->geometry(), eventList().visualItemRect(eventList().item(1)).adjusted(0, -2, 0, 2));
        // The release of a key pressed before the edit opened (the one that
        // chose the command) leaves it open.
        QTest::keyRelease(editor, Qt::Key_Return);
        settle();
        ASSERT_TRUE(eventList().editorOpen());
        editor->setText(c.typed);
        c.close(*this);
        settle();
        EXPECT_FALSE(eventList().editorOpen());
        EXPECT_EQ(store.record(0).eventDelays[0], c.stored);
        EXPECT_EQ(eventList().item(1)->text().toStdString(), StepText::pauseLine(c.stored));
    }

    // On a step line the command opens nothing.
    rightClickLine(0);
    choose({"修改延迟"});
    EXPECT_FALSE(eventList().editorOpen());
}

TEST_F(MacroPageTest, AnOpenEditorClosesWithTheControlsWithoutTakingItsText)
{
    addMacro(u"m", {{'A', MacroAction::Press, 40}, {'A', MacroAction::Release, 30}});
    openPage();
    rightClickLine(1);
    choose({"修改延迟"});
    ASSERT_TRUE(eventList().editorOpen());
    eventList().editor()->setText("77");
    page->commands().destroyControls();
    settle();
    // The typed 77 is dropped, and the delay stays at 40.
    EXPECT_EQ(store.record(0).eventDelays[0], 40);
}

TEST_F(MacroPageTest, RecordingTakesEveryKeyAwayFromTheWidgetsUntilItStops)
{
    addMacro(u"rec", {{'Q', MacroAction::Press, 5}});
    openPage();
    // The name edit has focus, so a key reaching a widget would change its text.
    w().nameEdit()->setFocus();
    page->commands().pressButton(Record);
    ASSERT_TRUE(page->recorder().active());
    EXPECT_TRUE(page->capture().capturing());
    EXPECT_TRUE(page->commands().paintState().recording);

    // A press and release of A and a press of B give two presses, one release and five lines, with
    // a measured pause between each pair of steps.
    typeKey(kXA, Qt::Key_A);
    sendKey(QEvent::KeyPress, kXB, Qt::Key_B);
    EXPECT_EQ(page->commands().paintState().pressCount, 2);
    EXPECT_EQ(page->commands().paintState().releaseCount, 1);
    EXPECT_EQ(w().nameEdit()->text(), "rec"); // no widget saw a key
    const std::vector<std::string> lines = eventLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "[↓]A");
    EXPECT_EQ(lines[2], "[↑]A");
    EXPECT_EQ(lines[4], "[↓]B");
    for (const size_t pause : {1u, 3u})
        EXPECT_TRUE(lines[pause].starts_with("    ") && lines[pause].ends_with("ms")) << lines[pause];
    // The list keeps its last line current while recording.
    EXPECT_EQ(eventList().currentRow(), eventList().count() - 1);

    // The second press stops recording; the record now holds the three captured steps in place of
    // the 'Q' step it held.
    page->commands().pressButton(Record);
    EXPECT_FALSE(page->capture().capturing());
    const MacroRecord record = store.record(0);
    ASSERT_EQ(record.eventCount, 3);
    EXPECT_EQ(record.event(0).code, 'A');
    EXPECT_EQ(record.event(1).action, MacroAction::Release);
    EXPECT_EQ(record.event(2).code, 'B');

    // Not recording: keys typed into the name edit reach it.
    w().nameEdit()->setFocus();
    w().nameEdit()->clear();
    QTest::keyClicks(w().nameEdit(), "ya");
    EXPECT_EQ(w().nameEdit()->text(), "ya");
}

// Hiding or minimising the window and leaving the page end a recording as
// its stop does, keeping the steps; only the program's end drops them.
TEST_F(MacroPageTest, TheKeyboardIsReleasedWhenTheWindowHidesOrThePageCloses)
{
    addMacro(u"rec");
    struct Case {
        const char* name;
        std::function<void(MacroPageTest&)> end;
        int steps;
    };
    // The first three endings keep A's press and release as two steps. Abandoning drops them and
    // leaves the macro empty. Each case reopens the page because the previous one destroyed its
    // controls.
    const Case cases[] = {
        {"window hidden", [](MacroPageTest& t) { t.window.hide(); }, 2},
        {"stopped for hiding", [](MacroPageTest& t) { t.page->commands().stopRecording(); }, 2},
        {"controls destroyed", [](MacroPageTest& t) { t.page->commands().destroyControls(); }, 2},
        {"abandoned", [](MacroPageTest& t) { t.page->abandonRecording(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shown again because the first case hid it.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        openPage();
        page->commands().pressButton(Record);
        ASSERT_TRUE(page->capture().capturing());
        typeKey(kXA, Qt::Key_A);
        c.end(*this);
        EXPECT_FALSE(page->recorder().active());
        EXPECT_FALSE(page->capture().capturing());
        EXPECT_EQ(store.record(0).eventCount, c.steps);
        page->commands().destroyControls();
    }
}

TEST_F(MacroPageTest, TheKeyFilterConsumesEscapeReturnAndF10Only)
{
    openPage();
    struct Case {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool consumed;
    };
    // Releases of Escape and Return pass through, while F10 is taken both ways; keypad Enter
    // counts like Return.
    const Case cases[] = {
        {QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, true},
        {QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, true},
        {QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, true},
        {QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, false},
        {QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, false},
        {QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier, true},
        {QEvent::KeyRelease, Qt::Key_F10, Qt::NoModifier, true},
        {QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, false}, // "y" is 121 as a character only
        {QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        // Built without native codes, so only the Qt key, type and modifiers decide.
        QKeyEvent event(c.type, c.key, c.modifiers);
        EXPECT_EQ(page->filterKey(event), c.consumed) << c.key << " " << c.type;
    }
}

TEST_F(MacroPageTest, ExportAndImportGoThroughTheFileChooserAndRefillTheList)
{
    addMacro(u"keep", {{'K', MacroAction::Press, 77}});
    openPage();
    const std::string exported = dir.file("out.dat");
    dialogs.answers = {exported};
    page->commands().pressButton(Export);
    // Export asked once, for a macro file, in the data folder.
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].first, FileChooser::Kind::Macro);
    EXPECT_EQ(dialogs.asked[0].second, dir.path().string());

    w().nameEdit()->setText("other");
    page->commands().pressButton(New);
    ASSERT_EQ(store.count(), 2);
    dialogs.answers = {std::nullopt}; // cancelled: nothing changes
    page->commands().pressButton(Import);
    EXPECT_EQ(store.count(), 2);

    dialogs.answers = {exported};
    page->commands().pressButton(Import);
    // Import replaces the store rather than adding to it: "other" is gone and only the exported
    // macro remains.
    ASSERT_EQ(store.count(), 1);
    EXPECT_EQ(w().macroList()->count(), 1);
    EXPECT_EQ(w().macroList()->item(0)->text(), "keep");
    EXPECT_EQ(eventLines(), (std::vector<std::string>{"[↓]K"}));

    // A file that is no macro file empties the store and the list, no crash.
    test::writeFile(dir.file("junk.dat"), "\x01\x02not an ini file at all\n[Macros]\nmacroNum=x\n");
    dialogs.answers = {dir.file("junk.dat")};
    page->commands().pressButton(Import);
    EXPECT_EQ(store.count(), 0);
    EXPECT_EQ(w().macroList()->count(), 0);
}

TEST_F(MacroPageTest, RepeatSettingsAreSavedToMacroDatInTheDataFolder)
{
    addMacro(u"r", {{'R', MacroAction::Press, 30}});
    // A foreign file's flag 2 shows repeat off: the button as the edit.
    store.modify([](MacroStoreData& data) { data.records[0].repeatFlag = 2; });
    openPage();
    EXPECT_FALSE(w().repeatEdit()->isEnabled());
    EXPECT_FALSE(page->commands().paintState().currentMacroRepeats);
    page->commands().pressButton(ToggleRepeat);
    EXPECT_TRUE(w().repeatEdit()->isEnabled());
    EXPECT_TRUE(page->commands().paintState().currentMacroRepeats);
    // 100000 is clamped to 65535, the largest 16-bit value.
    w().repeatEdit()->setText("100000");
    page->commands().pressButton(ApplyRepeatCount);
    EXPECT_EQ(w().repeatEdit()->text(), "65535");

    // A fresh store read from disk shows that Macro.dat was written, with repeat on (flag 1) and
    // the clamped count.
    MacroStore reread;
    PosixFileSystem files;
    loadMacroFile(reread, files, dir.file("Macro.dat"), messages);
    ASSERT_EQ(reread.count(), 1);
    EXPECT_EQ(reread.record(0).repeatFlag, 1);
    EXPECT_EQ(reread.record(0).repeatCount(), 65535);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(MacroPageTest, ASaveThatFailsInTheContextsFileSystemIsToldAndWritesNothingElse)
{
    // The page saves through the file system its context hands over, so a
    // failing one reaches the user; the real data folder stays untouched.
    const std::string exported = dir.file("out.dat");
    struct Case {
        Button button;
        std::string path;
    };
    // The repeat count is saved to Macro.dat and Export to the chosen file; each goes through a
    // file system whose writes fail, and each needs one write attempt and one message naming its
    // path.
    for (const Case& c : {Case{ApplyRepeatCount, paths.macroDat()}, Case{Export, exported}}) {
        SCOPED_TRACE(c.path);
        // The old page goes before the new one is built on the failing file system.
        page.reset();
        test::MemoryFileSystem failing;
        failing.failWrites = true;
        page = makePage(failing);
        const size_t before = messages.shown().size();
        // The store survives across cases, so the macro is added only in the first.
        if (store.count() == 0)
            addMacro(u"r", {{'R', MacroAction::Press, 30}});
        openPage();
        dialogs.answers = {exported};
        w().repeatEdit()->setText("7");
        page->commands().pressButton(c.button);
        EXPECT_EQ(failing.writes, 1);
        const std::vector<std::string> shown = messages.shown();
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_EQ(shown.back(), text::saveFailure(Language::Chinese, c.path));
        page.reset();
    }
    // Nothing reached the real disk in either case.
    EXPECT_FALSE(std::filesystem::exists(paths.macroDat()));
    EXPECT_FALSE(std::filesystem::exists(exported));
}

} // namespace
} // namespace z3
