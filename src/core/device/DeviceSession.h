#pragma once

#include "core/app/ProgramUi.h"
#include "core/config/ConfigModel.h"
#include "core/config/ConfigStore.h"
#include "core/device/ApplyResult.h"
#include "core/device/DeviceLink.h"
#include "core/device/DeviceTexts.h"
#include "core/device/FeatureReport.h"
#include "core/device/FunctionTranslation.h"
#include "core/device/PromptBlinkThread.h"
#include "core/host/HostInput.h"

#include <mutex>
#include <optional>

namespace z3 {

// The configuration's side of the device link: sending the model to the
// mouse (apply), the close sequence, and the listener's DPI steps and
// profile switches.
//
// Threads: the UI thread and the listener thread both call in. One lock (the
// device lock) makes each operation whole: a report's composition and send,
// a whole apply, a DPI step with its report and store, a profile load with
// its apply never interleave. Single model fields stay lock-free (see
// SharedValue), so the UI may edit while an operation runs.
class DeviceSession {
public:
    // `texts` compose the failures an apply reports (ApplyResult);
    // `reasonTexts`, when given, compose them a second time for callers that
    // speak another voice (ApplyResult::reason()).
    DeviceSession(ConfigModel& model, DeviceLink& link, ConfigStore& store, ProgramUi& ui,
        PromptBlinkThread& promptBlink, const DeviceTexts& texts = kWindowDeviceTexts,
        const DeviceTexts* reasonTexts = nullptr);

    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

    // Sends the whole model and records it in one save after the reports:
    // the profile's section always (it is the user's data), CurConfig and
    // the applied state (the model as it was when the apply started) only
    // when every report reached the mouse. A button with the colour-picker
    // code 19 is set to 12 first, with a message. The first button that the
    // mouse must report to the host turns the host actions off until the
    // arming report and starts the prompt blink. Sending stops at the first
    // report that fails (the model is still updated as for a full apply).
    // A failed apply tells the user once through ProgramUi::postMessage;
    // later failures (power events, the user pressing apply again) are not
    // shown until an apply succeeds.
    ApplyResult applyConfiguration();

    // Six Alt key-ups (so no Alt stays held by a shortcut), the close
    // report, then the window closed (tray icon first; queued, so it runs
    // after the report whichever thread closes).
    void closeProgram(HostInput& input);

    // The listener's DPI button: moves the level, sends the DPI report and
    // stores DPI_LEVEL, also when the level did not change. Returns the new
    // level. A failed send or save tells the user as a failed apply does.
    int32_t stepDpi(ButtonDpiAction action);
    // The same step, with what it achieved.
    ApplyResult stepDpiLevel(ButtonDpiAction action);
    // The DPI level `level` (0..3) made the active one, as a DPI button
    // does: the report sent and DPI_LEVEL stored. The caller checks that
    // the level is valid and its stage enabled.
    ApplyResult setDpiLevel(int32_t level);

    // Profile `number` (1..5) loaded and applied, as when the user picks it
    // in the window and applies. When config.ini is there but cannot be
    // read nothing changes and nothing is sent: returns nothing then.
    std::optional<ApplyResult> switchToProfile(int32_t number);

    // The listener's profile switch: the next profile (after 5, or from an
    // invalid index, profile 1) is loaded and applied. Returns its index,
    // or nothing when config.ini is there but cannot be read: then nothing
    // is sent, the model stays and the user is told as of a failed apply.
    std::optional<int32_t> switchToNextProfile();

private:
    ApplyResult applyLocked();
    std::optional<ApplyResult> switchLocked(int32_t number);
    // Sends one report unless an earlier one of `result` failed; records
    // the outcome in `result`.
    void send(const FeatureReport& report, ApplyResult& result);
    void sendDpiLed(ApplyResult& result);
    ApplyResult storeLevelLocked(int32_t level);
    void recordSaveFailure(ApplyResult& result);
    // Shows a failure unless one was shown since the last good apply.
    void tellUser(const ApplyResult& result);

    ConfigModel& m_model;
    DeviceLink& m_link;
    ConfigStore& m_store;
    ProgramUi& m_ui;
    const DeviceTexts& m_texts;
    const DeviceTexts* m_reasonTexts;
    PromptBlinkThread& m_promptBlink;
    std::mutex m_lock;
    bool m_failureShown = false; // guarded by m_lock
};

} // namespace z3
