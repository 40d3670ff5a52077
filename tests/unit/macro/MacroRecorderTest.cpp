/*
 * Tests MacroRecorder through the presenter: button 4 starts and stops recording into the selected
 * macro, and key messages reach the recorder through preTranslateKey, each stamped by the fake
 * clock. SetUp gives every test two macros and opens the page on the second, "target", which holds
 * one Q press with repeat on and a count of 9. Recordings therefore land in record 1 unless a test
 * selects otherwise. Steps are compared as {code, action, pause}, with 1 a press and 2 a release.
 * In these tests a multi-step recording ends with a pause of 30, while a lone step keeps 0.
 */
#include "MacroPageFixture.h"

#include <functional>
#include <vector>

namespace z3 {
namespace {

using Lines = std::vector<std::string>;

constexpr uint32_t kDown = WindowMessage::KeyDown;
constexpr uint32_t kUp = WindowMessage::KeyUp;
constexpr uint32_t kSysDown = WindowMessage::SysKeyDown;
constexpr uint32_t kSysUp = WindowMessage::SysKeyUp;

class MacroRecorderTest : public test::MacroPageFixture {
protected:
    void SetUp() override
    {
        addMacro(u"first");
        addMacro(u"target", {{'Q', MacroAction::Press, 5}});
        store.modify([](MacroStoreData& data) {
            data.records[1].repeatFlag = 1;
            data.records[1].setRepeatCount(9);
        });
        openPage(); // selects the last macro, "target"
    }

    // Sends messages `step` ms apart.
    void send(std::initializer_list<KeyMessage> messages, int32_t step = 100)
    {
        for (const KeyMessage& message : messages) {
            // The clock advances before each message, so the first message already comes `step` ms
            // after the start and each later one `step` ms after the one before.
            clock.now += step;
            page.preTranslateKey(message);
        }
    }

    // Copies record 1's steps out of the store; only the first eventCount entries are read.
    std::vector<MacroEvent> recorded() const
    {
        const MacroRecord record = store.record(1);
        std::vector<MacroEvent> steps;
        for (int k = 0; k < record.eventCount; ++k)
            steps.push_back(record.event(k));
        return steps;
    }
};

TEST_F(MacroRecorderTest, StartingClearsTheMacroAndGrabsTheKeyboard)
{
    // Starting clears the target's steps and repeat setting at once, before any key arrives.
    page.pressButton(4);
    EXPECT_TRUE(recorder.active());
    EXPECT_TRUE(grab.grabbed);
    EXPECT_EQ(view.focus, MacroPageControl::EventList);
    EXPECT_TRUE(view.eventLines.empty());
    EXPECT_EQ(view.repeatText, "1");
    EXPECT_FALSE(view.repeatEnabled);
    EXPECT_EQ(store.record(1).eventCount, 0); // plays nothing while recording
    page.pressButton(4);
    EXPECT_FALSE(recorder.active());
    EXPECT_FALSE(grab.grabbed);
    const MacroRecord record = store.record(1);
    EXPECT_EQ(record.nameView(), u"target");
    EXPECT_EQ(record.eventCount, 0);
    // Stopping with no keys leaves the cleared record: the name kept, no steps, and repeat off
    // with a count of 1.
    EXPECT_EQ(record.repeatFlag, 0);
    EXPECT_EQ(record.repeatCount(), 1);
    EXPECT_EQ(record.eventKeys[0].code, 0); // cleared to zero bytes
    EXPECT_EQ(store.current(), 1);
}

TEST_F(MacroRecorderTest, StartingKeepsANameWithAnUnpairedSurrogate)
{
    // The name holds a lone high surrogate. The list line is set to its replacement-character
    // form, so a name read back from the list would differ.
    const std::u16string name = {u'n', 0xD800, u'x'};
    store.modify([&](MacroStoreData& data) { data.records[1].setName(name); });
    view.macroLines[1] = "n\xEF\xBF\xBDx"; // what a widget shows: U+FFFD
    page.pressButton(4);
    page.pressButton(4);
    // Starting and stopping leave the stored UTF-16 name as it was.
    EXPECT_EQ(store.record(1).nameView(), name);
}

TEST_F(MacroRecorderTest, AHeldKeyRecordsOnePressAndOneRelease)
{
    page.pressButton(4);
    send({{kDown, 'A'}, {kDown, 'A'}, {kDown, 'A'}}, 50); // auto-repeat
    send({{kUp, 'A'}}, 350);
    page.pressButton(4);
    // The three downs 50 ms apart and the release 350 ms later give the press a pause of 50 + 50 +
    // 350 = 450, counted from the first down; the repeats add no steps.
    EXPECT_EQ(recorded(), (std::vector<MacroEvent>{{'A', 1, 450}, {'A', 2, 30}}));
    EXPECT_EQ(view.eventLines, (Lines{"[↓]A", "    450ms", "[↑]A"}));
    EXPECT_EQ(view.eventSelection, 2); // the last line while recording
    EXPECT_EQ(events.state().pressCount, 1);
    EXPECT_EQ(events.state().releaseCount, 1);
}

TEST_F(MacroRecorderTest, OverlappingKeysAndAltCombinationsKeepTheirOrder)
{
    page.pressButton(4);
    // Messages are 100 ms apart, so each step's pause is 100 except the last. Releases may come in
    // any order, and the sys-key messages are recorded like plain ones, even when the final
    // release arrives as a plain KeyUp.
    send({{kDown, 'A'}, {kDown, 'B'}, {kUp, 'A'}, {kUp, 'B'}, {kSysDown, 0xA4}, {kSysDown, 'X'},
        {kSysUp, 'X'}, {kUp, 0xA4}});
    page.pressButton(4);
    const std::vector<MacroEvent> expected = {{'A', 1, 100}, {'B', 1, 100}, {'A', 2, 100}, {'B', 2, 100},
        {0xA4, 1, 100}, {'X', 1, 100}, {'X', 2, 100}, {0xA4, 2, 30}};
    EXPECT_EQ(recorded(), expected);
    EXPECT_EQ(recorder.heldCount(), 0);
}

TEST_F(MacroRecorderTest, ReleasesOfKeysNotPressedDuringTheRecordingAreIgnored)
{
    page.pressButton(4);
    // Z was never pressed, so its releases are skipped, as is the second release of A. The press
    // pause runs from A's down to its first up, 200 ms, across the skipped Z.
    send({{kUp, 'Z'}, {kDown, 'A'}, {kUp, 'Z'}, {kUp, 'A'}, {kUp, 'A'}});
    page.pressButton(4);
    EXPECT_EQ(recorded(), (std::vector<MacroEvent>{{'A', 1, 200}, {'A', 2, 30}}));
}

TEST_F(MacroRecorderTest, OnlyTheLowEightBitsOfTheKeyAreKept)
{
    page.pressButton(4);
    // 0x141 and 0x241 both mask to 0x41, so the release matches the press.
    send({{kDown, 0x141}, {kUp, 0x241}});
    page.pressButton(4);
    EXPECT_EQ(recorded(), (std::vector<MacroEvent>{{'A', 1, 100}, {'A', 2, 30}}));
}

TEST_F(MacroRecorderTest, ATenthHeldKeyIsRecordedButNotTracked)
{
    page.pressButton(4);
    // Ten downs, A to J, 100 ms apart.
    for (uint32_t key = 'A'; key < 'A' + 10; ++key)
        send({{kDown, key}});
    // At most nine keys are tracked as held, so J is recorded as a press but not kept.
    EXPECT_EQ(recorder.heldCount(), 9);
    EXPECT_EQ(recorder.heldKeys().back(), 'I');
    // J's release finds J untracked and adds no step; C's release becomes the eleventh step and
    // leaves eight keys held.
    send({{kUp, 'J'}, {kUp, 'C'}});
    page.pressButton(4);
    const auto steps = recorded();
    ASSERT_EQ(steps.size(), 11u);
    EXPECT_EQ(steps[9], (MacroEvent{'J', 1, 200})); // the ignored release adds its time
    EXPECT_EQ(steps[10], (MacroEvent{'C', 2, 30}));
    EXPECT_EQ(recorder.heldCount(), 8);
}

TEST_F(MacroRecorderTest, PressesStopAt108AndStepsAt216)
{
    page.pressButton(4);
    // 108 presses of distinct codes (nine held at most), each released at once.
    for (int i = 0; i < 108; ++i)
        send({{kDown, static_cast<uint32_t>(i + 1)}, {kUp, static_cast<uint32_t>(i + 1)}}, 1);
    // 108 press-release pairs fill the 216 steps, and the next press is dropped.
    EXPECT_EQ(recorder.stepCount(), 216);
    send({{kDown, 200}});
    EXPECT_EQ(recorder.stepCount(), 216);
    page.pressButton(4);
    EXPECT_EQ(store.record(1).eventCount, 216);

    // With 108 presses shown, presses are dropped but releases of held keys still count.
    page.pressButton(4);
    // Alternating B and A makes each down a new press, so 108 presses are counted even though only
    // two keys are held.
    for (int i = 0; i < 108; ++i)
        send({{kDown, static_cast<uint32_t>(i % 2 ? 'A' : 'B')}}, 1);
    EXPECT_EQ(events.state().pressCount, 108);
    // C's press is over the limit and is dropped, so C is not held and its release is skipped. The
    // releases of A and B still count: 108 + 2 = 110 steps.
    send({{kDown, 'C'}, {kUp, 'A'}, {kUp, 'B'}, {kUp, 'C'}}, 1);
    EXPECT_EQ(recorder.stepCount(), 110);
    EXPECT_EQ(events.state().releaseCount, 2);
    // Stops the second recording.
    page.pressButton(4);
}

TEST_F(MacroRecorderTest, PausesAreMeasuredAcrossMidnightAndCapped)
{
    // Pauses wrap at midnight, 86,400,000 ms: 86,399,000 to 999 gives 1,000 + 999 = 1999, and
    // 86,399,990 to 69,990 gives 70,000, which is capped at 65535 like 70 s within one day.
    const struct {
        int32_t first;
        int32_t second;
        int pause;
    } cases[] = {
        {1000, 1250, 250},
        {1000, 71'000, 65535},       // 70 s
        {86'399'000, 999, 1999},     // midnight between them
        {86'399'990, 69'990, 65535}, // 70 s across midnight
        {5000, 5000, 0},
    };
    for (const auto& c : cases) {
        // Each case starts a new recording, which clears the previous case's steps, so step 0 is
        // always this case's press.
        page.pressButton(4);
        clock.now = c.first;
        page.preTranslateKey({kDown, 'A'});
        clock.now = c.second;
        page.preTranslateKey({kUp, 'A'});
        page.pressButton(4);
        EXPECT_EQ(recorded().at(0).delayMs, c.pause) << c.first << " -> " << c.second;
    }
}

TEST_F(MacroRecorderTest, ASingleStepKeepsAPauseOfZero)
{
    page.pressButton(4);
    send({{kDown, 'A'}});
    page.pressButton(4);
    // One press and no later message, so the pause stays 0.
    EXPECT_EQ(recorded(), (std::vector<MacroEvent>{{'A', 1, 0}}));
}

TEST_F(MacroRecorderTest, OtherMessagesAreLeftAlone)
{
    page.pressButton(4);
    // The Char message and message 0x200 leave no step; only the KeyDown is recorded.
    send({{WindowMessage::Char, 'a'}, {0x200, 1}, {kDown, 'A'}});
    page.pressButton(4);
    EXPECT_EQ(recorded().size(), 1u);
}

TEST_F(MacroRecorderTest, AnEmptyMacroListDoesNothing)
{
    // Only the view's list is emptied while the store still holds both macros. With nothing
    // listed, recording neither starts nor grabs, and the target keeps its Q step.
    view.clearMacroList();
    page.pressButton(4);
    EXPECT_FALSE(recorder.active());
    EXPECT_EQ(grab.grabs, 0);
    EXPECT_EQ(store.record(1).eventCount, 1);
}

TEST_F(MacroRecorderTest, ARecordingStopsEvenAfterTheListWasEmptied)
{
    page.pressButton(4);
    send({{kDown, 'A'}});
    view.importAnswer = "/nowhere.dat";
    page.pressButton(0); // a missing file empties the store and the list
    ASSERT_TRUE(view.macroLines.empty());
    // The stop still works and frees the grab, even though neither the store nor the list has a
    // macro.
    page.pressButton(4);
    EXPECT_FALSE(recorder.active());
    EXPECT_FALSE(grab.grabbed);
}

// A recording ended from outside the page frees the keyboard either way:
// finished (the window hid or was minimised) it keeps its steps as a stop
// does, abandoned (the program ends, the mouse went) it leaves the macro empty.
TEST_F(MacroRecorderTest, ARecordingEndedFromOutsideFreesTheKeyboard)
{
    // Each case names how the recording ends and how many steps record 1 keeps: finish keeps the
    // press and the release, abandon leaves none.
    struct Case {
        const char* name;
        void (MacroRecorder::*end)();
        int steps;
    };
    const Case cases[] = {
        {"finished", &MacroRecorder::finish, 2},
        {"abandoned", &MacroRecorder::abandon, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // grabs is a running count, so each pass must add exactly one, the grab from its own
        // start.
        const int grabs = grab.grabs;
        page.pressButton(4);
        send({{kDown, 'A'}, {kUp, 'A'}});
        (recorder.*c.end)();
        EXPECT_FALSE(recorder.active());
        EXPECT_FALSE(grab.grabbed);
        EXPECT_FALSE(events.recording());
        EXPECT_EQ(store.record(1).eventCount, c.steps);
        (recorder.*c.end)(); // idle: nothing
        EXPECT_EQ(store.record(1).eventCount, c.steps);
        // Only the start grabbed; neither end call grabbed again.
        EXPECT_EQ(grab.grabs, grabs + 1);
        page.pressButton(4); // a new recording starts normally
        EXPECT_TRUE(recorder.active());
        EXPECT_TRUE(grab.grabbed);
        // Stops the new recording so the next case starts idle.
        page.pressButton(4);
    }
}

TEST_F(MacroRecorderTest, TheGrabIsReleasedWhenTheRecorderGoesAway)
{
    // A grab of its own, so the fixture's recorder and grab stay untouched.
    test::FakeGrab ownGrab;
    {
        MacroRecorder other(store, events, view, clock, ownGrab);
        other.toggleRecording();
        EXPECT_TRUE(ownGrab.grabbed);
    }
    // Leaving the scope destroys the recorder while it is still recording, and that frees the
    // keyboard.
    EXPECT_FALSE(ownGrab.grabbed);
}

TEST_F(MacroRecorderTest, RecordsIntoTheSelectedMacroWhateverIsSelectedLater)
{
    view.selectMacroListLine(0);
    page.pressButton(4);
    view.selectMacroListLine(1);
    page.selectMacro();
    send({{kDown, 'A'}});
    page.pressButton(4);
    EXPECT_EQ(recorder.target(), 0);
    EXPECT_EQ(store.record(0).eventCount, 1);
    EXPECT_EQ(store.record(1).eventCount, 1);
    // Record 1 keeps its single Q press from SetUp.
    EXPECT_EQ(store.record(1).eventKeys[0].code, 'Q');
}

// The main window's presenter ends a recording through the page's
// commands: leaving the page and hiding the window keep the steps, the
// program's end does not; the paint state follows the recording.
TEST_F(MacroRecorderTest, TheWindowsCommandsEndARecordingAndItsPaintState)
{
    // Each case pairs a page command with the steps it keeps and with whether the controls
    // survive: destroyControls removes them, while stopRecording and abandonRecording leave them.
    struct Case {
        const char* name;
        std::function<void()> end;
        int keptSteps;
        bool controlsRemain;
    };
    const Case cases[] = {
        {"page left", [this] { page.destroyControls(); }, 2, false},
        {"window hidden", [this] { page.stopRecording(); }, 2, true},
        {"program ends", [this] { page.abandonRecording(); }, 0, true},
    };
    for (const auto& c : cases) {
        // Controls are recreated in each pass, since the "page left" case destroys them.
        page.createControls();
        page.pressButton(4);
        send({{kDown, 'A'}, {kUp, 'A'}});
        // While recording, paintState reports the recording along with counts of one press and one
        // release.
        const WindowViewState::Macro during = page.paintState();
        EXPECT_TRUE(during.recording) << c.name;
        EXPECT_EQ(during.pressCount, 1) << c.name;
        EXPECT_EQ(during.releaseCount, 1) << c.name;
        c.end();
        EXPECT_FALSE(page.paintState().recording) << c.name;
        EXPECT_FALSE(grab.grabbed) << c.name;
        EXPECT_EQ(store.record(1).eventCount, c.keptSteps) << c.name;
        EXPECT_EQ(view.controlsExist, c.controlsRemain) << c.name;
    }
}

} // namespace
} // namespace z3
