#pragma once

#include "core/app/AppPaths.h"
#include "core/config/ConfigModel.h"
#include "core/config/ConfigStore.h"
#include "core/device/DeviceHotplug.h"
#include "core/device/DeviceLink.h"
#include "core/device/DeviceSession.h"
#include "core/device/HostActionThread.h"
#include "core/device/PromptBlinkThread.h"
#include "core/macro/MacroStore.h"
#include "core/skin/SkinLayouts.h"
#include "core/skin/SkinMessages.h"
#include "core/window/ProgramCommands.h"
#include "platform/hid/MouseConnection.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/power/PowerEvents.h"
#include "platform/shell/DesktopShellActions.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MainWindowContext.h"
#include "ui/main/WindowDeviceUi.h"

#include <memory>

namespace z3 {

// The composition root: owns the program's one instance of each service,
// passes them by reference to the window, its plug-ins and the workers, and
// runs the start-up in its fixed order. There is one close path,
// closeProgram(), for the window's close, the tray's exit and a failed
// start-up; the removal of the mouse ends the program through the window.
class Application final : private DeviceHotplugHost, private SkinMessageSink {
public:
    explicit Application(AppPaths paths);
    ~Application() override;

    // Brings the program up: workers started, layouts, profile, warning
    // layout, shape, macros and plug-ins loaded, the mouse found and sent
    // the profile. False when the program must end instead (a layout file
    // missing, no mouse): the user was told and the close sequence ran.
    bool start();

    MainWindow& window() { return *m_window; }
    ConfigModel& model() { return m_model; }

    // What a plug-in gets from the main window.
    MainWindowContext context();

private:
    // DeviceHotplugHost
    bool devicePresent() const override { return m_model.devicePresent; }
    void setDevicePresent(bool present) override { m_model.devicePresent = present; }
    bool rediscover() override;
    void deleteTrayIcon() override { m_ui.deleteTrayIcon(); }
    void destroyMainWindow() override { m_ui.destroyWindow(); }

    // SkinMessageSink: the layout loading's messages; a missing layout file
    // ends the start-up (see start()).
    void showMessage(std::string_view text) override { m_messages.showMessage(text); }
    void closeProgram() override;

    // Wires the popups, the tray and the macro page into the window.
    void installPlugins();

    AppPaths m_paths;
    PosixFileSystem m_files;
    ConfigModel m_model;
    ConfigStore m_configStore;
    MacroStore m_macros;
    SkinLayouts m_layouts;
    DeviceLink m_link;
    ProgramCommands m_commands;
    std::unique_ptr<MainWindow> m_window;
    WindowDeviceUi m_ui;
    WindowMessages m_messages;
    PromptBlinkThread m_promptBlink;
    DeviceSession m_session;
    DesktopShellActions m_shell;
    HostActionThread m_listener;
    MouseConnection m_connection;
    std::unique_ptr<PowerEvents> m_power;
};

} // namespace z3
