/*
 * Carries out the macro page's commands over the store, the view, the event list and the recorder.
 * Button regions map to actions, and list edits keep view line i tied to store slot i. showMacro
 * then pushes that slot's name, steps and repeat setting to the controls. Store changes go through
 * modify and reads through snapshot. Import and export use the file chooser, and applyRepeatCount
 * alone writes the macroDat path.
 */
#include "core/macro/MacroPagePresenter.h"

#include "core/app/AppPaths.h"
#include "core/app/ProgramUi.h"
#include "core/keys/VirtualKeys.h"
#include "core/macro/EventList.h"
#include "core/macro/MacroFile.h"
#include "core/macro/MacroPageView.h"
#include "core/macro/MacroRecorder.h"
#include "core/macro/MacroStore.h"
#include "core/text/DecimalPrefix.h"
#include "core/text/UserTexts.h"
#include "core/text/Utf16.h"

#include <algorithm>
#include <string>

namespace z3 {
namespace {

// The largest value a uint16_t repeat count can hold.
constexpr int32_t kMaxRepeatCount = 65535;

} // namespace

MacroPagePresenter::MacroPagePresenter(MacroStore& store, EventList& events, MacroRecorder& recorder,
    MacroPageView& view, ProgramUi& messages, FileSystem& files, const AppPaths& paths, FileChooser& chooser)
    : m_store(store)
    , m_events(events)
    , m_recorder(recorder)
    , m_view(view)
    , m_messages(messages)
    , m_files(files)
    , m_paths(paths)
    , m_chooser(chooser)
{ }

void MacroPagePresenter::createControls()
{
    m_view.createControls();
}

void MacroPagePresenter::destroyControls()
{
    // The recording is stopped first, so its steps are stored before the controls go away.
    stopRecording();
    m_view.destroyControls();
}

void MacroPagePresenter::stopRecording()
{
    m_recorder.finish();
}

void MacroPagePresenter::abandonRecording()
{
    m_recorder.abandon();
}

WindowViewState::Macro MacroPagePresenter::paintState() const
{
    const EventListState& state = m_events.state();
    return {m_recorder.active(), state.pressCount, state.releaseCount, currentMacroRepeats()};
}

void MacroPagePresenter::pressButton(int32_t region)
{
    // A region outside 0..6 matches no case and does nothing.
    switch (static_cast<Button>(region)) {
    case Button::Import:
        return importMacros();
    case Button::Export:
        return exportMacros();
    case Button::New:
        return newMacro();
    case Button::Remove:
        return removeSelectedMacro();
    case Button::Record:
        return m_recorder.toggleRecording();
    case Button::ApplyRepeatCount:
        return applyRepeatCount();
    case Button::ToggleRepeat:
        return toggleRepeat();
    }
}

void MacroPagePresenter::refillMacroList()
{
    const MacroStoreData data = m_store.snapshot();
    m_view.clearMacroList();
    // Clamped so a bad store count cannot index past the records.
    const int count = std::clamp<int>(data.count, 0, MacroStoreData::kMaxMacros);
    for (int i = 0; i < count; ++i)
        m_view.addMacroListLine(utf8FromUtf16(data.records[i].nameView()));
    if (count == 0)
        return;
    // Keeps current when it names a line, otherwise takes the last line: current 7 with 3 lines
    // gives 2.
    const int line = std::clamp(data.current, 0, std::max(m_view.macroListCount() - 1, 0));
    // The store is synced before selectMacro reads the selection back from the view.
    m_store.setCurrent(line);
    m_view.selectMacroListLine(line);
    selectMacro();
}

void MacroPagePresenter::selectMacro()
{
    const int line = m_view.macroListSelection();
    // No selection (-1) or a line past the store's count is ignored.
    if (line < 0 || line >= m_store.count())
        return;
    m_store.setCurrent(line);
    showMacro(line);
}

void MacroPagePresenter::showMacro(int line)
{
    m_view.setNameText(m_view.macroListText(line));
    m_events.showMacroSteps(line);
    // Without steps the event list leaves the repeat edit alone: a macro
    // newly shown must not show the previous one's count, or "set" would
    // write that count into it.
    m_events.showRepeatSetting(line);
}

bool MacroPagePresenter::currentMacroRepeats() const
{
    // Checks the count first so no record is read when there are no macros.
    return m_store.count() > 0 && m_store.record(m_store.current()).repeatOn();
}

void MacroPagePresenter::importMacros()
{
    const auto path = m_chooser.chooseOpenFile(FileChooser::Kind::Macro, m_paths.dataDirectory());
    if (!path)
        return;
    // A missing file shows a message and empties the store, so the refill then shows no macros.
    loadMacroFile(m_store, m_files, *path, m_messages);
    refillMacroList();
    m_view.requestRepaint();
}

void MacroPagePresenter::exportMacros()
{
    const auto path = m_chooser.chooseSaveFile(FileChooser::Kind::Macro, m_paths.dataDirectory());
    // A cancelled chooser saves nothing and shows no message.
    if (path && !saveMacroFile(m_store, m_files, *path))
        m_messages.showMessage(text::saveFailure(m_messages.language(), *path));
}

void MacroPagePresenter::newMacro()
{
    // The name is read before the focus moves to the list.
    const std::u16string name = utf16FromUtf8(m_view.nameText());
    m_view.setFocus(MacroPageControl::MacroList);
    struct Outcome {
        bool accepted = false;
        bool created = false;
        int current = 0;
        std::u16string storedName;
    };
    // Count and current are read inside the same modify as the change, so the outcome matches the
    // stored state.
    const Outcome outcome = m_store.modify([&](MacroStoreData& data) {
        Outcome result;
        const int before = data.count;
        result.accepted = data.createMacro(name);
        // An accepted call that did not raise the count adds no line and only selects and shows
        // current.
        result.created = data.count > before;
        result.current = data.current;
        if (result.created)
            result.storedName = data.records[data.current].nameView();
        return result;
    });
    if (!outcome.accepted)
        return; // a full store or no name
    if (outcome.created)
        m_view.addMacroListLine(utf8FromUtf16(outcome.storedName));
    // The selected macro is shown wholly, so that the page's edits and the
    // event list's commands, which act on the selection, act on what is shown.
    m_view.selectMacroListLine(outcome.current);
    showMacro(outcome.current);
}

void MacroPagePresenter::removeSelectedMacro()
{
    const int line = m_view.macroListSelection();
    // Refused while recording, with an empty list, or with no selection.
    if (m_recorder.active() || m_view.macroListCount() == 0 || line < 0)
        return;
    m_store.modify([&](MacroStoreData& data) { data.deleteMacro(line); });
    m_view.removeMacroListLine(line);
    const int next = line >= 1 ? line - 1 : 0;
    m_view.selectMacroListLine(next);
    m_store.setCurrent(next);
    // With no macro left the vacated slot shows: no name, no steps, repeat off.
    showMacro(next);
}

void MacroPagePresenter::applyRepeatCount()
{
    // The typed text's leading number is taken: an empty edit or "0" is corrected to 1, and
    // "70000" to 65535.
    int32_t value = decimalPrefix(m_view.repeatCountText());
    if (value < 1) {
        value = 1;
        m_view.setRepeatCountText("1");
    } else if (value > kMaxRepeatCount) {
        value = kMaxRepeatCount;
        m_view.setRepeatCountText(std::to_string(kMaxRepeatCount));
    }
    m_store.modify([&](MacroStoreData& data) {
        // Writes only when current is a valid slot.
        if (MacroStoreData::isSlot(data.current))
            data.records[data.current].setRepeatCount(static_cast<uint16_t>(value));
    });
    // Saves the whole store, not only the changed count.
    if (!saveMacroFile(m_store, m_files, m_paths.macroDat()))
        m_messages.showMessage(text::saveFailure(m_messages.language(), m_paths.macroDat()));
}

void MacroPagePresenter::toggleRepeat()
{
    // current is returned from within modify so the event list shows the slot that was actually
    // switched.
    const int current = m_store.modify([](MacroStoreData& data) {
        if (MacroStoreData::isSlot(data.current)) {
            // Switches what is shown: a flag other than 0 and 1 shows off.
            MacroRecord& record = data.records[data.current];
            record.repeatFlag = record.repeatOn() ? 0 : 1;
        }
        return int{data.current};
    });
    m_events.showRepeatSetting(current);
    m_view.requestRepaint();
}

bool MacroPagePresenter::preTranslateKey(KeyMessage message)
{
    // While recording, a message the recorder hands to standard handling passes through
    // unconsumed.
    if (m_recorder.active() && m_recorder.recordKeyMessage(message) == MacroRecorder::Next::StandardHandling)
        return false;
    if (message.message == WindowMessage::KeyDown
        && (message.wParam == vk::Escape || message.wParam == vk::Return))
        return true;
    // Key-up and key-down of F10 are consumed; character messages are not key messages and pass.
    return WindowMessage::isKey(message.message) && message.wParam == vk::F10;
}

void MacroPagePresenter::onRightButtonUp(int cursorX, int cursorY)
{
    // During a recording, right clicks open no step menu.
    if (m_recorder.active())
        return;
    m_events.onRightButtonUp(cursorX, cursorY);
}

} // namespace z3
