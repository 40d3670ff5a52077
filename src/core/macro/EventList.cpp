/*
 * Shows one macro's steps from the MacroStore as lines in the MacroPageView and turns context-menu
 * commands into store edits. A right-click fixes which macro and step (menuMacro, menuStep) the
 * next command acts on, and runCommand then inserts or deletes a step and refills the list. Pause
 * editing runs in order: beginEdit opens the in-place editor, endEdit copies its text into the
 * list line, and applyEditedPause parses the selected line into the store and refills. The press
 * and release counters and the selected line live in m_state, which the recorder also reads.
 */
#include "core/macro/EventList.h"

#include "core/app/ProgramUi.h"
#include "core/macro/MacroPageView.h"
#include "core/macro/MacroStore.h"
#include "core/macro/StepText.h"
#include "core/text/DecimalPrefix.h"
#include "core/text/UserTexts.h"

#include <algorithm>
#include <string>

namespace z3 {
namespace {

constexpr auto kInsertBeforeFirst = static_cast<int32_t>(EventListCommand::InsertLeftPressBefore);
constexpr auto kInsertBeforeLast = static_cast<int32_t>(EventListCommand::InsertMiddleReleaseBefore);
constexpr auto kInsertAfterFirst = static_cast<int32_t>(EventListCommand::InsertLeftPressAfter);
constexpr auto kInsertAfterLast = static_cast<int32_t>(EventListCommand::InsertMiddleReleaseAfter);

// Each insertion group spans six consecutive ids, and the two groups are separate ranges.
bool isInsertion(int32_t id)
{
    return (id >= kInsertBeforeFirst && id <= kInsertBeforeLast)
        || (id >= kInsertAfterFirst && id <= kInsertAfterLast);
}

// The step an insertion command adds, and on which side of the clicked step.
struct ButtonInsertion {
    bool after = false;
    uint8_t code = 0;
    uint8_t action = 0;
};

std::optional<ButtonInsertion> buttonInsertionOf(EventListCommand command)
{
    static constexpr uint8_t kButtonCodes[]
        = {MacroCode::LeftButton, MacroCode::RightButton, MacroCode::MiddleButton};
    const auto id = static_cast<int32_t>(command);
    if (!isInsertion(id))
        return std::nullopt;
    const bool after = id >= kInsertAfterFirst;
    // Example: InsertRightReleaseAfter (32812) lies in the after group, so item is 3: button index
    // 3 / 2 = 1 (right), and odd means release.
    const int32_t item = id - (after ? kInsertAfterFirst : kInsertBeforeFirst);
    return ButtonInsertion{
        after, kButtonCodes[item / 2], item % 2 == 0 ? MacroAction::Press : MacroAction::Release};
}

} // namespace

std::optional<EventListCommand> eventListCommandFromId(int32_t id)
{
    if (id == static_cast<int32_t>(EventListCommand::EditPause)
        || id == static_cast<int32_t>(EventListCommand::Delete) || isInsertion(id))
        return static_cast<EventListCommand>(id);
    return std::nullopt;
}

EventList::EventList(MacroStore& store, MacroPageView& view, ProgramUi& messages)
    : m_store(store)
    , m_view(view)
    , m_messages(messages)
{ }

void EventList::selectLastStepOf(int macro)
{
    const int steps = m_store.record(macro).eventCount;
    m_state.selectedLine = steps > 0 ? 2 * steps - 2 : 0;
}

void EventList::clear()
{
    m_state.pressCount = 0;
    m_state.releaseCount = 0;
    m_view.clearEventList();
}

void EventList::appendStepLines(int macro, int k)
{
    // Indices outside the record's step slots add nothing and count nothing.
    if (k < 0 || k >= static_cast<int>(MacroRecord::kStepSlots))
        return;
    const MacroRecord record = m_store.record(macro);
    const MacroEvent step = record.event(k);
    if (step.action == MacroAction::Press)
        ++m_state.pressCount;
    else if (step.action == MacroAction::Release)
        ++m_state.releaseCount;
    if (k > 0)
        m_view.addEventListLine(StepText::pauseLine(record.eventDelays[k - 1]));
    m_view.addEventListLine(StepText::stepLine(step, m_messages.language()));
    m_view.requestRepaint();
    // While recording, the newest line is followed; otherwise the remembered selection is restored
    // after each refill.
    m_view.selectEventListLine(m_recording ? m_view.eventListCount() - 1 : m_state.selectedLine);
}

void EventList::showMacroSteps(int macro)
{
    clear();
    const MacroRecord record = m_store.record(macro);
    if (record.eventCount == 0)
        return;
    // A record read from a file may claim 255 steps: every slot exists.
    for (int k = 0; k < record.eventCount; ++k)
        appendStepLines(macro, k);
    showRepeatSetting(macro);
}

void EventList::showRepeatSetting(int macro)
{
    const MacroRecord record = m_store.record(macro);
    if (record.repeatOn()) {
        m_view.setRepeatCountText(std::to_string(record.repeatCount()));
        m_view.setRepeatCountEnabled(true);
    } else {
        m_view.setRepeatCountText("1");
        m_view.setRepeatCountEnabled(false);
    }
}

void EventList::onRightButtonUp(int cursorX, int cursorY)
{
    const PixelRect rect = m_view.eventListScreenRect();
    const int height = m_view.eventListItemHeight();
    const int scroll = m_view.eventListScrollPosition();
    const int line = height == 0 ? 0 : (height * scroll + cursorY - rect.y) / height;
    m_state.selectedLine = line;
    m_view.selectEventListLine(line);
    m_state.menuLineCount = m_view.eventListCount();
    // The menu's commands may run while it is open, so what they refer to is
    // settled before it opens.
    m_state.menuMacro = std::min(m_view.macroListSelection(), MacroStoreData::kMaxMacros - 1);
    m_state.menuStep = m_view.eventListSelection() / 2; // no selection (-1) gives step 0
    if (rect.contains(cursorX, cursorY) && (line < m_state.menuLineCount || m_state.menuLineCount == 0))
        m_view.showEventListMenu(cursorX, cursorY);
}

bool EventList::macroSelected() const
{
    return m_view.macroListSelection() >= 0;
}

void EventList::insertStep(int position, uint8_t code, uint8_t action)
{
    const bool inserted = m_store.modify([&](MacroStoreData& data) {
        return data.insertMacroEvent(m_state.menuMacro, position, code, action);
    });
    // A new step adds a step line and a pause line, so moving the selection by 2 keeps it on the
    // same step.
    if (inserted)
        m_state.selectedLine += 2;
    else
        m_messages.showMessage(text::in(m_messages.language(), text::kMacroOverflow));
}

void EventList::runCommand(EventListCommand command)
{
    if (m_recording || !macroSelected())
        return;
    if (command == EventListCommand::Delete) {
        m_store.modify(
            [&](MacroStoreData& data) { data.deleteMacroEvent(m_state.menuMacro, m_state.menuStep); });
        m_state.selectedLine = m_state.selectedLine < 3 ? 0 : m_state.selectedLine - 2;
        showMacroSteps(m_state.menuMacro);
        return;
    }
    if (command == EventListCommand::EditPause) {
        if (m_state.menuLineCount != 0 && m_state.selectedLine > 0 && m_state.selectedLine % 2 == 1)
            beginEdit(m_state.selectedLine);
        return;
    }
    const auto insertion = buttonInsertionOf(command);
    if (!insertion)
        return;
    if (!insertion->after) {
        insertStep(m_state.menuStep, insertion->code, insertion->action);
    } else if (m_view.eventListCount() > 0) {
        insertStep(m_state.menuStep + 1, insertion->code, insertion->action);
    } else {
        insertStep(0, insertion->code, insertion->action);
        // Into an empty list, the first step goes to slot 0 and its line is selected.
        m_state.selectedLine = 0;
    }
    showMacroSteps(m_state.menuMacro);
}

void EventList::beginEdit(int line)
{
    // A second request while the editor is open is ignored, so m_editIndex keeps pointing at the
    // line being edited.
    if (m_view.lineEditorOpen())
        return;
    m_view.selectEventListLine(line);
    m_view.openLineEditor(line, m_view.eventListText(line));
    m_editIndex = line;
}

void EventList::endEdit(bool keep)
{
    if (!m_view.lineEditorOpen())
        return;
    if (keep && m_editIndex != -1) {
        const std::string edited = m_view.lineEditorText();
        // The list line is replaced only when the text changed, by removing the line and inserting
        // the edited text at the same index.
        if (edited != m_view.eventListText(m_editIndex)) {
            m_view.removeEventListLine(m_editIndex);
            m_view.insertEventListLine(m_editIndex, edited);
            m_view.selectEventListLine(m_editIndex);
        }
    }
    m_editIndex = -1;
    m_view.closeLineEditor();
    applyEditedPause();
}

void EventList::applyEditedPause()
{
    const int step = m_state.menuStep;
    const int macro = m_state.menuMacro;
    // Only a pause line holds a pause; the text of a step line would read as 0.
    if (m_state.selectedLine <= 0 || m_state.selectedLine % 2 == 0) {
        showMacroSteps(macro);
        return;
    }
    std::string text = m_view.eventListText(m_state.selectedLine);
    if (const size_t unit = text.find("ms"); unit != std::string::npos)
        text.resize(unit);
    // Negative input clamps to 0. The low 16 bits are then kept: 70000 stores 4464.
    const int32_t value = std::max(decimalPrefix(text), 0);
    const auto delay = static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFF);
    m_store.modify([&](MacroStoreData& data) {
        // The store is written only for a valid macro slot and step index, so a stale menu
        // position changes nothing.
        if (MacroStoreData::isSlot(macro) && step >= 0 && step < static_cast<int>(MacroRecord::kStepSlots))
            data.records[macro].eventDelays[step] = delay;
    });
    showMacroSteps(macro);
}

} // namespace z3
