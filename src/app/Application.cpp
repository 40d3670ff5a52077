#include "Application.h"

#include "core/macro/MacroFile.h"
#include "core/skin/SkinLoader.h"
#include "core/skin/SkinRowReader.h"
#include "platform/input/HostInputFactory.h"
#include "ui/macro/MacroPage.h"
#include "ui/popups/FunctionMenu.h"
#include "ui/tray/Tray.h"

#include <iostream>
#include <thread>

namespace z3 {

Application::Application(AppPaths paths)
    : m_paths(std::move(paths))
    , m_configStore(m_files, m_paths.configIni())
    , m_commands({m_model, m_configStore, m_macros, m_files, m_paths, m_messages,
          [this] { m_session.applyConfiguration(); }})
    , m_window(std::make_unique<MainWindow>(MainWindow::Services{m_layouts, m_model, m_macros, m_commands,
          m_promptBlink, QString::fromStdString(m_paths.skinsDirectory()),
          QString::fromStdString(m_paths.dataDirectory())}))
    , m_ui(*m_window)
    , m_messages(m_window.get())
    , m_promptBlink(m_model, m_ui)
    , m_session(m_model, m_link, m_configStore, m_ui, m_promptBlink)
    , m_listener({m_model, m_link, m_session, m_macros, m_shell, m_ui,
          [this] {
              // Said once, at the listener's start, when keys cannot reach
              // every application.
              return createListenerHostInput(InjectionMode::Auto,
                  {[](std::string_view line) { std::cerr << line << std::endl; },
                      [this](std::string_view notice) { m_ui.showMessage(notice); }});
          }})
    , m_connection(m_link, *this)
{
    m_window->setCloseHandler([this] { closeProgram(); });
}

Application::~Application()
{
    // The listener reads the link and the model: stop it before they go.
    m_listener.stop();
}

MainWindowContext Application::context()
{
    return MainWindowContext{
        .window = *m_window,
        .layouts = m_layouts,
        .skinsDirectory = QString::fromStdString(m_paths.skinsDirectory()),
        .dataDirectory = QString::fromStdString(m_paths.dataDirectory()),
        .model = m_model,
        .macros = m_macros,
        .fileDialogs = m_window->fileDialogs(),
        .messages = m_messages,
        .repaintWindow = [this] { m_window->update(); },
        .restoreWindow = [this] { m_window->restore(); },
        .closeProgram = [this] { closeProgram(); },
    };
}

void Application::installPlugins()
{
    // Each plug-in is one line: m_window->setX(createX(context())).
    m_window->setFunctionMenu(createFunctionMenu(context()));
    auto tray = createTray(context());
    m_tray = tray.get();
    m_window->setTray(std::move(tray));
    m_window->setMacroPage(createMacroPage(context()));
}

bool Application::start()
{
    // The listener starts first and waits for the mouse by itself.
    m_listener.start();
    m_promptBlink.startIfIdle();

    SkinRowReader reader(m_files, *this);
    SkinLoader loader(reader, *this, m_paths.skinsDirectory());
    if (!loader.loadLayouts(m_layouts))
        return false;

    // The mask and the main page's pictures decode on worker threads while
    // the profile, the macros and the mouse come up; nothing shows before
    // the shape is applied (below), so the order the user sees is the same.
    m_window->preloadSkin();

    m_model.profileIndex = m_configStore.readCurConfig();
    m_configStore.loadProfile(m_model, m_model.profileIndex);

    if (!loader.loadWarningLayout(m_layouts.warning))
        return false;
    loadMacroFile(m_macros, m_files, m_paths.macroDat(), m_messages);
    installPlugins();

    m_model.devicePresent = m_connection.discover();
    if (!m_model.devicePresent) {
        m_messages.showMessage(DeviceMessageText::InsertMouse);
        closeProgram();
        return false;
    }
    // Give the mouse a moment after opening its collections.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    m_session.applyConfiguration();
    // The shape is the window's before it is first shown.
    m_window->applyShape();

    // Waking from sleep (and going to sleep) sends the configuration again:
    // the mouse may have lost it.
    m_power = std::make_unique<PowerEvents>([this] { m_session.applyConfiguration(); });
    return true;
}

void Application::showWindow(WindowStart start)
{
    if (start == WindowStart::InTray && m_tray != nullptr)
        m_tray->hideToTray();
    else
        m_window->show();
}

bool Application::rediscover()
{
    return m_connection.discover();
}

void Application::closeProgram()
{
    const auto input = createHostInput();
    m_session.closeProgram(*input);
}

} // namespace z3
