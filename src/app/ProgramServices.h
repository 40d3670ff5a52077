#pragma once

#include "core/app/AppPaths.h"
#include "core/app/ProgramUi.h"
#include "core/config/ConfigModel.h"
#include "core/config/ConfigStore.h"
#include "core/device/DeviceLink.h"
#include "core/device/DeviceSession.h"
#include "core/device/HostActionThread.h"
#include "core/device/PromptBlinkThread.h"
#include "core/macro/MacroStore.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/shell/DesktopShellActions.h"

#include <functional>
#include <memory>
#include <optional>

namespace z3 {

// The program's services, one instance of each, and the start-up steps that
// the configurator and z3ctl share. The owner brings the UI seam (the main
// window, or standard error) and the listener's input injector; it decides
// how the mouse is found (with hot-plug in the program, once in z3ctl).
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
    };

    explicit ProgramServices(Options options);
    // Stops the workers before the services they read go.
    ~ProgramServices();

    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;

    // The start-up steps, in the order the program runs them.
    // The listener (it waits for the mouse by itself) and the prompt blink.
    void startWorkers();
    void stopWorkers();
    // Profile `profile`, or CurConfig when nothing, into the model. Returns
    // what is wrong with config.ini when it is there but cannot be read
    // (the model then holds the all-zero profile), else "".
    std::string loadProfile(std::optional<int32_t> profile = std::nullopt);
    // Macro.dat into the store; a file that cannot be read is said once.
    void loadMacros();
    // Sends the model to the mouse (see DeviceSession::applyConfiguration).
    ApplyResult apply() { return m_session.applyConfiguration(); }
    // The close sequence: Alt released, the close report, the window closed.
    void closeProgram();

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
    AppPaths m_paths;
    ProgramUi& m_ui;
    PosixFileSystem m_files;
    ConfigModel m_model;
    ConfigStore m_configStore;
    MacroStore m_macros;
    DeviceLink m_link;
    PromptBlinkThread m_promptBlink;
    DeviceSession m_session;
    DesktopShellActions m_shell;
    HostActionThread m_listener;
};

} // namespace z3
