#pragma once

#include "PaintWatch.h"
#include "core/app/AppPaths.h"
#include "core/settings/ProgramSettings.h"
#include "core/skin/SkinLayouts.h"
#include "core/state/MouseControl.h"
#include "core/window/ProgramCommands.h"
#include "platform/hid/MouseConnection.h"
#include "platform/instance/ListenerLock.h"
#include "platform/power/PowerEvents.h"
#include "services/ProgramServices.h"
#include "ui/apprules/AppProfiles.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MainWindowContext.h"
#include "ui/main/WindowProgramUi.h"

#include <QObject>
#include <atomic>
#include <memory>
#include <optional>

namespace z3 {

class SkinLoader;
namespace bus {
class AppRulesBusObject;
class DesktopNotices;
class MouseBusService;
} // namespace bus

// The configurator: the shared services (ProgramServices) with the skinned
// main window, its plug-ins, hot-plug and power events around them. Runs the
// start-up in its fixed order. There is one close path, closeProgram(), for
// the window's close, the tray's exit and a failed start-up; the removal of
// the mouse ends the program through the UI seam's closeWindow(), unless
// the program is resident (started in the tray at login): then it waits in
// the tray for the mouse and applies again when it returns.
//
// On the session bus it is org.zerrat.Z3 (MouseBusService): the operations
// of MouseControl, the state as properties. Changes that the user did not
// make in the window (the mouse's buttons, the bus) are told in a desktop
// notice unless the user turned notices off.
class Application final : private MouseControl {
public:
    enum class Residency { Window, Tray };
    // `language`: of every text the window, its menus and its messages show.
    Application(AppPaths paths, Language language, Residency residency = Residency::Window);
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

    // The language the user chose in the tray menu while the program ran,
    // once the program has closed for it: the program starts again in it.
    std::optional<Language> restartLanguage() const { return m_restartLanguage; }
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
    // What the first frame does not wait for: the sleep and wake events.
    // (The focus backend starts before the bus name is owned, since a
    // desktop shell's plug-in calls back as soon as it is.) Once; after the
    // window's first paint, at once when the program starts in the tray.
    void startAfterFirstFrame();

    // MouseControl, for the bus: the services' operations; a change they
    // made is told in a notice.
    MouseState state() const override { return m_services.state(); }
    OperationResult selectProfile(int32_t number) override;
    OperationResult stepProfile(StepDirection direction) override;
    OperationResult selectDpiStage(int32_t stage) override;
    OperationResult stepDpiStage(StepDirection direction) override;
    OperationResult applyCurrent() override;
    void showWindow() override;
    OperationResult noticed(OperationResult result);

    // UI thread: the bus properties, the tray's tooltip and the arming
    // prompt's notice brought up to date.
    void refreshState();
    // UI thread: the notice of the profile and DPI stage now.
    void noticeChange();
    bool noticesOn() const;
    void setNoticesOn(bool on);
    // The tray menu's language choice: stored, then the program closes and
    // starts again in it (every window, menu and skin picture is made in
    // the language of the run).
    void switchLanguage(Language language);
    // A resident program's mouse went or came back.
    void onPresenceChanged(bool present);

    WindowProgramUi m_ui;
    ProgramServices m_services;
    // The program's own settings (the notices' switch, notices told once);
    // shared by threads.
    ProgramSettings m_settings;
    std::unique_ptr<ListenerLock> m_listenerLock;
    SkinLayouts m_layouts;
    ProgramCommands m_commands;
    std::unique_ptr<MainWindow> m_window;
    MouseConnection m_connection;
    std::unique_ptr<PowerEvents> m_power;
    TrayPort* m_tray = nullptr; // owned by the window
    // The profile that follows the focused application; started after the
    // first apply, once the window has painted.
    std::unique_ptr<AppProfiles> m_appProfiles;
    bool m_startedAfterFrame = false;
    // config.ini could not be read at start-up, and the user has not
    // applied since: the model holds no profile of the user's, so waking
    // from sleep sends nothing either. UI thread.
    bool m_holdBack = false;

    const Residency m_residency;
    const Language m_language;
    std::optional<Language> m_restartLanguage;
    // Receives the listener's queued notices (the listener is stopped
    // before it goes).
    QObject m_relay;
    // The refreshes the services ask for from any thread (many before one
    // runs make one), the prompt
    // blink's too (it may still run while the program ends): queued to the
    // application object, they find the program through this and do
    // nothing once it is gone.
    struct StateRelay {
        std::atomic<bool> queued{false};
        bool alive = true; // UI thread
    };
    std::shared_ptr<StateRelay> m_stateRelay = std::make_shared<StateRelay>();
    // Edits made by hand in the window (a profile chosen, a stage, the LED
    // mode) reach the bus after the window has painted them.
    PaintWatch m_paintWatch{[this] {
        if (m_bus)
            refreshState();
    }};
    std::unique_ptr<bus::MouseBusService> m_bus;
    std::unique_ptr<bus::DesktopNotices> m_notices;
    // The application profiles' rules on the bus (for z3ctl rules).
    std::unique_ptr<bus::AppRulesBusObject> m_rulesBus;
    // Whether the window's last apply reached the mouse and was saved.
    bool m_lastApplyOk = false;
    std::string m_trayLine;       // the tooltip's state line shown now
    bool m_promptNoticed = false; // the arming prompt was told in a notice
};

} // namespace z3
