/*
 * Records key messages into one store record while a recording runs. start grabs the keyboard and
 * resets the target record, keeping its name; stop writes eventCount and releases the grab.
 * recordKeyMessage appends press and release steps, storing the pause before each step as the
 * previous step's delay. m_grabbed keeps grab and release paired. Held keys are tracked so that a
 * release is recorded only after its press.
 */
#include "core/macro/MacroRecorder.h"

#include "core/macro/EventList.h"
#include "core/macro/MacroPageView.h"
#include "core/macro/MacroStore.h"
#include "core/macro/RecordingPorts.h"

#include <algorithm>
#include <string>

namespace z3 {

MacroRecorder::MacroRecorder(
    MacroStore& store, EventList& events, MacroPageView& view, TimeOfDayClock& clock, KeyboardGrab& grab)
    : m_store(store)
    , m_events(events)
    , m_view(view)
    , m_clock(clock)
    , m_grab(grab)
{ }

MacroRecorder::~MacroRecorder()
{
    // Never leave the desktop without its keyboard.
    if (m_grabbed)
        m_grab.release();
}

void MacroRecorder::toggleRecording()
{
    // The focus moves to the event list whether the call starts or stops a recording.
    m_view.setFocus(MacroPageControl::EventList);
    // A recording stops even when the macro list has been emptied meanwhile
    // (an import of a missing file): otherwise the keyboard would stay
    // grabbed with no way to end the recording.
    if (m_active)
        stop();
    else if (m_view.macroListCount() > 0)
        start();
}

void MacroRecorder::start()
{
    m_active = true;
    m_events.setRecording(true);
    // The target is the selected line, or 0 when none is selected, capped at the last slot.
    m_target = std::max(m_view.macroListSelection(), 0);
    m_target = std::min(m_target, MacroStoreData::kMaxMacros - 1);
    m_heldCount = 0;
    m_heldKeys.fill(0);
    if (!m_grabbed) {
        m_grab.grab();
        m_grabbed = true;
    }
    m_stepCount = 0;
    m_store.modify([&](MacroStoreData& data) {
        // The list line shows this record's name; keeping the record's own
        // units spares names with unpaired surrogates a lossy trip through
        // the widget's text.
        MacroRecord& record = data.records[m_target];
        const std::u16string name(record.nameView());
        // Zeroes the whole record, including all steps, then restores the name.
        record = MacroRecord{};
        record.setName(name);
        data.current = m_target;
        record.repeatFlag = 0;
        record.setRepeatCount(1);
    });
    m_view.setRepeatCountText("1");
    // The repeat edit shows 1 and stays disabled until the recording stops.
    m_view.setRepeatCountEnabled(false);
    m_events.clear();
    m_view.requestRepaint(); // the record button's caption
}

void MacroRecorder::stop()
{
    m_active = false;
    m_events.setRecording(false);
    m_store.modify(
        [&](MacroStoreData& data) { data.records[m_target].eventCount = static_cast<uint8_t>(m_stepCount); });
    if (m_grabbed) {
        m_grab.release();
        m_grabbed = false;
    }
    m_view.requestRepaint();
}

void MacroRecorder::finish()
{
    if (m_active)
        stop();
}

void MacroRecorder::abandon()
{
    if (!m_active)
        return;
    // Zeroed first, so stop stores no steps.
    m_stepCount = 0;
    stop();
}

// Removes the first matching code, shifts later entries down and zeroes the freed slot. Returns
// false when the code is not held.
bool MacroRecorder::takeHeldKey(uint8_t code)
{
    const auto held = m_heldKeys.begin() + m_heldCount;
    const auto found = std::find(m_heldKeys.begin(), held, code);
    if (found == held)
        return false;
    std::copy(found + 1, held, found);
    --m_heldCount;
    m_heldKeys[m_heldCount] = 0;
    return true;
}

MacroRecorder::Next MacroRecorder::recordKeyMessage(KeyMessage message)
{
    if (!m_active || !WindowMessage::isKey(message.message))
        return Next::KeyFilter;
    // An auto-repeat (the same message and key as last time) adds no step, but still updates the
    // last message.
    const bool repeated = message.message == m_lastMessage && message.wParam == m_lastKey;
    if (!repeated && m_stepCount < kMaxSteps) {
        const bool down = WindowMessage::isKeyDown(message.message);
        // A press beyond kMaxPresses is handed to standard handling, and the last message is left
        // unchanged.
        if (down && m_events.state().pressCount >= kMaxPresses)
            return Next::StandardHandling;
        const auto code = static_cast<uint8_t>(message.wParam & 0xFF);
        uint8_t action = 0;
        if (down) {
            action = MacroAction::Press;
            // A press beyond kMaxHeldKeys is still recorded, but its release will not be, since
            // takeHeldKey cannot find it.
            if (m_heldCount < kMaxHeldKeys)
                m_heldKeys[m_heldCount++] = code;
        } else {
            // The release of a key not pressed during this recording is not recorded.
            if (!takeHeldKey(code))
                return Next::StandardHandling;
            action = MacroAction::Release;
        }
        // The pause is measured from the previous recorded step. For slot 0 it only restarts the
        // timer.
        const int32_t pause = measurePause();
        const int slot = m_stepCount;
        m_store.modify([&](MacroStoreData& data) {
            MacroRecord& record = data.records[m_target];
            // The pause belongs to the previous step. The new step holds the 30 ms default until
            // the next step replaces it.
            if (slot > 0) {
                record.eventDelays[slot - 1] = static_cast<uint16_t>(pause);
                record.eventDelays[slot] = MacroRecord::kDefaultDelayMs;
            }
            record.eventKeys[slot] = {code, action};
        });
        m_events.appendStepLines(m_target, slot);
        ++m_stepCount;
    }
    m_lastMessage = message.message;
    m_lastKey = message.wParam;
    return Next::KeyFilter;
}

int32_t MacroRecorder::measurePause()
{
    const int32_t now = m_clock.utcMillisecondsOfDay();
    // Computed in 64 bits so the subtraction cannot overflow.
    int64_t elapsed = int64_t{now} - m_lastTimeMs;
    m_lastTimeMs = now;
    if (elapsed < 0) // midnight passed
        elapsed += kDayMs;
    // The pause is kept to 0..kMaxPauseMs so it fits the 16-bit delay.
    return static_cast<int32_t>(std::clamp<int64_t>(elapsed, 0, kMaxPauseMs));
}

} // namespace z3
