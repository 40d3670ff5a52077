#pragma once

#include "core/app/AppPaths.h"
#include "core/app/ProgramUi.h"
#include "core/config/ConfigModel.h"
#include "core/config/ConfigStore.h"
#include "core/device/DeviceLink.h"
#include "core/device/DeviceSession.h"
#include "core/device/HidTransport.h"
#include "core/device/HostActionThread.h"
#include "core/device/PromptBlinkThread.h"
#include "core/macro/MacroStore.h"
#include "core/state/MouseControl.h"
#include "core/state/MouseState.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/shell/DesktopShellActions.h"
#include "services/ChangeSignallingUi.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace z3 {

// What the start-up steps of ProgramServices::start() are given: which
// profile, whether the macros load, how the mouse is found (with hot-plug in
// the program, once in z3ctl) and the owner's own steps between them.
struct StartSteps {
    std::optional<int32_t> profile; // CurConfig when nothing
    enum class Macros { Load, Skip };
    Macros macros = Macros::Load;
    // Finds the mouse; true when it is there.
    std::function<bool()> discover;
    // Run after the profile loaded (with the config.ini problem text, "" when
    // none) and just before discovery; false ends the start-up there.
    std::function<bool(const std::string& configProblem)> afterProfile = {};
    std::function<bool()> beforeDiscovery = {};
    // Run in the moment the mouse is given after discovery, before the apply:
    // work that must not delay the reports (the pause lasts at least 5 ms).
    std::function<void()> whileMouseSettles = {};
};

// What the start-up did.
struct StartReport {
    // What is wrong with config.ini when it is there but cannot be read, else
    // "". The model then holds no profile of the user's, so nothing is sent.
    std::string configProblem;
    bool stoppedByOwner = false; // an owner's step ended it before discovery
    bool mousePresent = false;
    std::optional<ApplyResult> applied; // nothing when nothing was sent
};

// The program's services, one instance of each, and the start-up that the
// configurator and z3ctl share. The owner brings the UI seam (the main
// window, or standard error) and the listener's input injector.
//
// Threads: built, started and stopped on the owner's thread; the listener
// and the prompt blink run on their own threads once started.
class ProgramServices {
public:
    struct Options {
        AppPaths paths;
        ProgramUi& ui;
        // Makes the listener's input injector, on the listener thread.
        std::function<std::unique_ptr<HostInput>()> makeListenerInput;
        HostActionThread::ActionObserver observeActions = {};
        // The voice of the failures an apply reports.
        const DeviceTexts* deviceTexts = &kWindowDeviceTexts;
        // A second voice for the failures the operations below return
        // (OperationResult::text); the first one when nothing.
        const DeviceTexts* reasonTexts = nullptr;
    };

    explicit ProgramServices(Options options);
    // Stops the workers before the services they read go.
    ~ProgramServices();

    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;

    // The start-up, in its one order: the profile, the macros, the owner's
    // steps, discovery, and the apply unless config.ini cannot be read.
    StartReport start(const StartSteps& steps);
    // The profile loaded and applied again (a mouse found again); nothing is
    // sent when config.ini cannot be read.
    StartReport reapply(std::optional<int32_t> profile = std::nullopt);
    // Profile `profile` (CurConfig when nothing) into the model, nothing
    // sent; returns what is wrong with config.ini, else "".
    std::string load(std::optional<int32_t> profile = std::nullopt);
    // One discovery on `transport`, without hot-plug notifications; the
    // model's devicePresent says the outcome.
    bool discoverOnce(HidTransport& transport);

    // The listener (it waits for the mouse by itself) and the prompt blink.
    void startWorkers();
    void stopWorkers();
    // Sends the model to the mouse (see DeviceSession::applyConfiguration):
    // the window's apply, whatever the model holds.
    ApplyResult apply()
    {
        m_configUnreadable = false;
        return m_session.applyConfiguration();
    }
    // The close sequence: Alt released, the close report, the window closed.
    void closeProgram();

    // The operations the desktop reaches (the bus, z3ctl), the same as the
    // window's and the mouse buttons' own. Each refuses a bad argument
    // (naming it) and an absent mouse before anything changes.
    //
    // Profile 1..5 chosen and applied, as when the user picks it in the
    // window and applies: CurConfig, the reports, the window shows it.
    OperationResult selectProfile(int32_t number);
    // The next (after 5: 1) or previous (before 1: 5) profile, likewise.
    using Direction = StepDirection;
    OperationResult stepProfile(Direction direction);
    // DPI stage 1..4 made the active one, as the mouse's DPI buttons do:
    // the DPI report and the stored level. A disabled stage is refused.
    OperationResult selectDpiStage(int32_t stage);
    // The mouse's DPI up (Next) or down (Previous) button: the nearest
    // enabled stage that way; at the end, the stage stays (and is sent).
    OperationResult stepDpiStage(Direction direction);
    // The model sent to the mouse again; refused while the model holds no
    // profile of the user's (config.ini could not be read at the last load).
    OperationResult applyCurrent();

    // The mouse's state now. Any thread.
    MouseState state() const;
    // The facility host keys use, and why (shown in the state). Any thread.
    void setHostInputText(std::string text);
    // Called, on the thread that made it, after anything that may have
    // changed the state; the owner takes state() on its own thread. Set
    // before the workers start.
    void setStateObserver(std::function<void()> changed) { m_ui.setObserver(std::move(changed)); }
    // Tells the observer of a change the services did not make (hot-plug).
    void signalChange() { m_ui.signalChange(); }
    // The UI seam that also signals changes: give it to anything else that
    // changes the state through the UI (hot-plug).
    ProgramUi& ui() { return m_ui; }

    const AppPaths& paths() const { return m_paths; }
    FileSystem& files() { return m_files; }
    ConfigModel& model() { return m_model; }
    const ConfigModel& model() const { return m_model; }
    ConfigStore& configStore() { return m_configStore; }
    MacroStore& macros() { return m_macros; }
    DeviceLink& link() { return m_link; }
    PromptBlinkThread& promptBlink() { return m_promptBlink; }
    HostActionThread& listener() { return m_listener; }

private:
    // Profile `profile`, or CurConfig when nothing, into the model. Returns
    // what is wrong with config.ini when it is there but cannot be read
    // (the model then holds the all-zero profile), else "".
    std::string loadProfile(std::optional<int32_t> profile);
    // Macro.dat into the store; a file that cannot be read is said once.
    void loadMacros();
    // Nothing when the mouse is there, else the refusal.
    std::optional<OperationResult> refuseWithoutMouse() const;
    std::optional<OperationResult> refuseDpiStep() const;
    std::string unreadableConfigText() const;

    AppPaths m_paths;
    ChangeSignallingUi m_ui;
    PosixFileSystem m_files;
    ConfigModel m_model;
    ConfigStore m_configStore;
    MacroStore m_macros;
    DeviceLink m_link;
    PromptBlinkThread m_promptBlink;
    DeviceSession m_session;
    DesktopShellActions m_shell;
    HostActionThread m_listener;
    std::atomic<bool> m_configUnreadable{false};
    mutable std::mutex m_hostInputMutex;
    std::string m_hostInput; // guarded by m_hostInputMutex
};

} // namespace z3
