#pragma once

#include "core/app/AppPaths.h"
#include "core/settings/ProgramSettings.h"
#include "core/skin/SkinLayouts.h"
#include "core/window/ProgramCommands.h"
#include "platform/hid/MouseConnection.h"
#include "platform/instance/ListenerLock.h"
#include "platform/power/PowerEvents.h"
#include "services/ProgramServices.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MainWindowContext.h"
#include "ui/main/WindowProgramUi.h"

#include <memory>

namespace z3 {

class SkinLoader;

// The configurator: the shared services (ProgramServices) with the skinned
// main window, its plug-ins, hot-plug and power events around them. Runs the
// start-up in its fixed order. There is one close path, closeProgram(), for
// the window's close, the tray's exit and a failed start-up; the removal of
// the mouse ends the program through the UI seam's closeWindow().
class Application final {
public:
    explicit Application(AppPaths paths);
    ~Application();

    // Brings the program up: workers started, layouts, profile, warning
    // layout, shape, macros and plug-ins loaded, the mouse found and sent
    // the profile. False when the program must end instead (a layout file
    // missing, no mouse): the user was told and the close sequence ran. A
    // config.ini that is there but cannot be read is told, and nothing is
    // sent until the user applies.
    bool start();

    // After a successful start: the window shown, or hidden with the tray
    // icon shown (the login start).
    enum class WindowStart { Shown, InTray };
    void showWindow(WindowStart start);

    MainWindow& window() { return *m_window; }
    ConfigModel& model() { return m_services.model(); }

    // What a plug-in gets from the main window.
    MainWindowContext context();

private:
    void closeProgram() { m_services.closeProgram(); }
    // Wires the popups, the tray and the macro page into the window.
    void installPlugins();
    // The window's steps of the start-up: the message about config.ini and
    // the warning layout after the profile; the plug-ins and the shape
    // before discovery. False when the program must end.
    bool afterProfile(const std::string& configProblem, SkinLoader& loader);
    bool beforeDiscovery();
    // The listener and the prompt blink; the listener only while no
    // `z3ctl listen` runs one (it is said once the window is up).
    void startWorkers();

    WindowProgramUi m_ui;
    ProgramServices m_services;
    // The program's own settings (notices shown once); shared by threads.
    ProgramSettings m_settings;
    std::unique_ptr<ListenerLock> m_listenerLock;
    SkinLayouts m_layouts;
    ProgramCommands m_commands;
    std::unique_ptr<MainWindow> m_window;
    MouseConnection m_connection;
    std::unique_ptr<PowerEvents> m_power;
    TrayPort* m_tray = nullptr; // owned by the window
    // config.ini could not be read at start-up, and the user has not
    // applied since: the model holds no profile of the user's, so waking
    // from sleep sends nothing either. UI thread.
    bool m_holdBack = false;
};

} // namespace z3
