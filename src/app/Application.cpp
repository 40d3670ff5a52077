#include "Application.h"

#include "core/settings/OnceNotice.h"
#include "core/skin/SkinLoader.h"
#include "core/skin/SkinRowReader.h"
#include "core/text/UserTexts.h"
#include "platform/input/HostInputFactory.h"
#include "ui/common/AppIdentity.h"
#include "ui/macro/MacroPage.h"
#include "ui/popups/FunctionMenu.h"
#include "ui/tray/Tray.h"

#include <iostream>

namespace z3 {

Application::Application(AppPaths paths)
    : m_services({std::move(paths), m_ui,
        [this] {
            // At the listener's start: the choice and any notice go to
            // stderr in English for logs. When host keys cannot be sent at
            // all the user is told once, in the window's language, with the
            // fix; later starts only log it.
            return createListenerHostInput(InjectionMode::Auto,
                {[](std::string_view line) { std::cerr << line << std::endl; },
                    [this](std::string_view) {
                        if (OnceNotice(m_settings, "HostInput").take())
                            m_ui.postMessage(text::kHostInputNotice);
                    }});
        }})
    , m_settings(m_services.files(), m_services.paths().settingsIni())
    , m_commands({m_services.model(), m_services.configStore(), m_services.macros(), m_services.files(),
          m_services.paths(), m_ui,
          [this] {
              m_holdBack = false;
              m_services.apply();
          }})
    , m_window(std::make_unique<MainWindow>(MainWindow::Services{m_layouts, m_services.model(),
          m_services.macros(), m_commands, m_services.promptBlink(),
          QString::fromStdString(m_services.paths().skinsDirectory()), m_services.paths().dataDirectory()}))
    , m_connection(m_services.link(), m_services.model(), m_ui)
{
    m_ui.attach(*m_window);
    m_window->setCloseHandler([this] { closeProgram(); });
}

Application::~Application()
{
    // The workers read the link and the model: stop them before the window
    // and the services go.
    m_services.stopWorkers();
}

MainWindowContext Application::context()
{
    return MainWindowContext{
        .window = *m_window,
        .layouts = m_layouts,
        .skinsDirectory = QString::fromStdString(m_services.paths().skinsDirectory()),
        .dataDirectory = QString::fromStdString(m_services.paths().dataDirectory()),
        .files = m_services.files(),
        .paths = m_services.paths(),
        .model = m_services.model(),
        .macros = m_services.macros(),
        .fileChooser = m_window->fileChooser(),
        .messages = m_ui,
        .repaintWindow = [this] { m_window->update(); },
        .restoreWindow = [this] { m_window->restore(); },
        .closeProgram = [this] { closeProgram(); },
        .settings = &m_settings,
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

void Application::startWorkers()
{
    m_listenerLock = std::make_unique<ListenerLock>(kInstanceLockName);
    if (!m_listenerLock->heldElsewhere()) {
        m_services.startWorkers();
        return;
    }
    // Until the two can hand the mouse over, the one that came first keeps
    // it: a second listener would be armed by the same press and act too.
    m_services.promptBlink().startIfIdle();
    std::cerr << "zerrat-z3: z3ctl listen performs the mouse's host functions; this program does not "
                 "perform them too (every key would be typed twice). Stop z3ctl listen and start the "
                 "program again to have them here."
              << std::endl;
}

bool Application::start()
{
    startWorkers();

    SkinRowReader reader(m_services.files(), m_ui);
    SkinLoader loader(reader, m_services.paths().skinsDirectory());
    if (!loader.loadLayouts(m_layouts)) {
        closeProgram();
        return false;
    }

    // The mask and the main page's pictures decode on worker threads while
    // the profile and the macros load; nothing shows before the shape is
    // applied, before discovery), so the order the user sees is the same.
    m_window->preloadSkin();

    const StartReport report = m_services.start({
        .profile = std::nullopt,
        .macros = StartSteps::Macros::Load,
        .discover = [this] { return m_connection.discover(); },
        .afterProfile = [&](const std::string& configProblem) { return afterProfile(configProblem, loader); },
        .beforeDiscovery = [this] { return beforeDiscovery(); },
        // The window's native resources are made while the mouse settles
        // (it maps later, when shown).
        .whileMouseSettles = [this] { m_window->winId(); },
    });
    if (report.stoppedByOwner) {
        closeProgram();
        return false;
    }
    if (!report.mousePresent) {
        m_ui.showMessage(text::kInsertMouse);
        closeProgram();
        return false;
    }
    // Waking from sleep (and going to sleep) sends the configuration again:
    // the mouse may have lost it.
    m_power = std::make_unique<PowerEvents>([this] {
        if (!m_holdBack)
            m_services.apply();
    });
    if (m_listenerLock->heldElsewhere())
        m_ui.postMessage(text::kListenerRunsElsewhere);
    return true;
}

bool Application::afterProfile(const std::string& configProblem, SkinLoader& loader)
{
    if (!configProblem.empty()) {
        m_ui.showMessage(configProblem);
        m_holdBack = true;
    }
    return loader.loadWarningLayout(m_layouts.warning);
}

bool Application::beforeDiscovery()
{
    installPlugins();
    // The shape is the window's before it is first shown. Pictures that
    // cannot make a usable window end the program as a missing layout file
    // does, before anything reaches the mouse.
    if (m_window->applyShape())
        return true;
    m_ui.showMessage(text::kConfigFileMissing);
    return false;
}

void Application::showWindow(WindowStart start)
{
    if (start == WindowStart::InTray && m_tray != nullptr)
        m_tray->hideToTray();
    else
        m_window->show();
}

} // namespace z3
