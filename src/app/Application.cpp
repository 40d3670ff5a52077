#include "Application.h"

#include "core/config/ConfigRules.h"
#include "core/i18n/Language.h"
#include "core/settings/OnceNotice.h"
#include "core/skin/SkinLoader.h"
#include "core/skin/SkinRowReader.h"
#include "core/text/UserTexts.h"
#include "platform/bus/AppRulesBusObject.h"
#include "platform/bus/DesktopNotices.h"
#include "platform/bus/ListenerHandover.h"
#include "platform/bus/MouseBusService.h"
#include "platform/input/HostInputFactory.h"
#include "platform/text/QtText.h"
#include "services/EnglishDeviceTexts.h"
#include "ui/apprules/AppProfilesDialog.h"
#include "ui/common/AppIdentity.h"
#include "ui/macro/MacroPage.h"
#include "ui/popups/FunctionMenu.h"
#include "ui/tray/Tray.h"

#include <QCoreApplication>
#include <chrono>
#include <iostream>
#include <thread>

namespace z3 {

namespace {

constexpr std::string_view kHostInputLine = "host input: ";
// The program's own settings: the change notices.
constexpr std::string_view kNoticesSection = "Notices";
constexpr std::string_view kNoticesEnabled = "Enabled";

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

Application::Application(AppPaths paths, Language language, Residency residency)
    : m_ui(language)
    , m_services({.paths = std::move(paths),
          .ui = m_ui,
          .makeListenerInput =
              [this] {
                  // Said once, at the listener's start, when keys cannot reach
                  // every application; the choice is also the state's.
                  return createListenerHostInput(InjectionMode::Auto,
                      {[this](std::string_view line) {
                           std::cerr << line << std::endl;
                           if (startsWith(line, kHostInputLine))
                               m_services.setHostInputText(std::string(line.substr(kHostInputLine.size())));
                       },
                          [this](std::string_view) {
                              // Told once, in the window's language, with the
                              // fix; later starts only log it.
                              if (OnceNotice(m_settings, "HostInput").take())
                                  m_ui.postMessage(text::in(m_ui.language(), text::kHostInputNotice));
                          }});
              },
          // The mouse's own buttons changed the profile or the DPI stage: a
          // notice (on the UI thread, after the state is published).
          .observeActions =
              [this](const std::string& action) {
                  if (startsWith(action, "dpi-level ") || startsWith(action, "profile "))
                      QMetaObject::invokeMethod(
                          &m_relay,
                          [this] {
                              refreshState();
                              noticeChange();
                          },
                          Qt::QueuedConnection);
              },
          .deviceTexts = language == Language::English ? &kEnglishDeviceTexts : &kWindowDeviceTexts,
          .reasonTexts = &kEnglishDeviceTexts})
    , m_settings(m_services.files(), m_services.paths().settingsIni())
    , m_commands({m_services.model(), m_services.configStore(), m_services.macros(), m_services.files(),
          m_services.paths(), m_ui,
          [this] {
              m_holdBack = false;
              m_lastApplyOk = m_services.apply().ok();
          }})
    , m_window(std::make_unique<MainWindow>(
          MainWindow::Services{m_layouts, m_services.model(), m_services.macros(), m_commands,
              m_services.promptBlink(), QString::fromStdString(m_services.paths().skinsDirectory()),
              m_services.paths().dataDirectory(), language}))
    , m_connection(m_services.link(), m_services.model(), m_services.ui())
    , m_residency(residency)
    , m_language(language)
{
    m_ui.attach(*m_window);
    m_window->setCloseHandler([this] { closeProgram(); });
    // Called on any thread, possibly while the program ends: it touches
    // only the relay there, and the program itself on the UI thread.
    m_services.setStateObserver([this, relay = m_stateRelay] {
        if (relay->queued.exchange(true))
            return;
        QMetaObject::invokeMethod(
            qApp,
            [this, relay] {
                relay->queued = false;
                if (relay->alive)
                    refreshState();
            },
            Qt::QueuedConnection);
    });
    m_window->installEventFilter(&m_paintWatch);
    if (m_residency == Residency::Tray)
        m_connection.setResident([this](bool present) { onPresenceChanged(present); });
}

Application::~Application()
{
    // The workers read the link and the model: stop them before the window
    // and the services go. The focus switches go first (and the bus's way
    // to their rules before them): they use the window.
    m_rulesBus.reset();
    m_appProfiles.reset();
    m_services.stopWorkers();
    m_stateRelay->alive = false;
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
        .openAppProfiles =
            [this] {
                if (!m_appProfiles)
                    return;
                openAppProfilesDialog(*m_appProfiles, m_window->isVisible() ? m_window.get() : nullptr);
            },
        .settings = &m_settings,
        .language = m_language,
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
    m_appProfiles = std::make_unique<AppProfiles>(
        AppProfiles::Services{m_services.files(), m_services.paths().settingsIni(), m_services.model(),
            m_commands, m_ui, [this] { m_window->update(); },
            // A switch the focus made is told like one the mouse's buttons
            // made, unless its apply failed (that was told as such).
            [this] {
                refreshState();
                if (m_lastApplyOk)
                    noticeChange();
            },
            m_services.paths().appDirectory() + "/kwin/zerrat-z3-focus.js",
            // While config.ini could not be read at start the model holds
            // no profile of the user's: nothing follows the focus until the
            // user has applied (as nothing is sent on waking either).
            [this] { return m_holdBack || m_window->busy(); }});
}

void Application::startWorkers()
{
    m_listenerLock = std::make_unique<ListenerLock>(kInstanceLockName);
    // A `z3ctl listen` on the session bus is asked to stop, and the program
    // takes over once its lock is free (it stops within its read timeout).
    if (m_listenerLock->heldElsewhere() && bus::askListenerToStop()) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (m_listenerLock->heldElsewhere() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            m_listenerLock = std::make_unique<ListenerLock>(kInstanceLockName);
        }
    }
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
        // The first frame is composed while the mouse settles (the window
        // maps later, when shown).
        .whileMouseSettles = [this] { m_window->composeAhead(); },
    });
    if (report.stoppedByOwner) {
        closeProgram();
        return false;
    }
    // A resident program waits in the tray for the mouse.
    if (!report.mousePresent && m_residency == Residency::Window) {
        m_ui.showMessage(text::in(m_language, text::kInsertMouse));
        closeProgram();
        return false;
    }
    if (m_listenerLock->heldElsewhere())
        m_ui.postMessage(text::in(m_language, text::kListenerRunsElsewhere));
    // The focus backend first: a shell's plug-in calls the program back as
    // soon as org.zerrat.Z3 is owned, so its callback object (and the
    // rules') must be there before the name.
    m_appProfiles->start();
    m_bus = std::make_unique<bus::MouseBusService>(
        static_cast<MouseControl&>(*this), [this](QDBusConnection bus) {
            m_rulesBus = std::make_unique<bus::AppRulesBusObject>(*m_appProfiles);
            if (!m_rulesBus->exportOn(bus))
                std::cerr << "zerrat-z3: cannot export the application profiles on the session bus"
                          << std::endl;
        });
    if (const auto connection = m_bus->connection())
        m_notices = std::make_unique<bus::DesktopNotices>(*connection);
    if (m_tray != nullptr) {
        m_tray->addToggle(
            {text::in(m_language, text::kTrayNotices), text::in(m_language, text::kTrayNoticesOn),
                [this] { return noticesOn(); }, [this](bool on) { setNoticesOn(on); }});
        // The language choice: the entry of the language shown is marked;
        // choosing the other one switches.
        m_tray->addToggle({text::in(m_language, text::kTrayChinese),
            text::in(m_language, text::kTrayChineseOn), [this] { return m_language == Language::Chinese; },
            [this](bool) { switchLanguage(Language::Chinese); }});
        m_tray->addToggle({text::in(m_language, text::kTrayEnglish),
            text::in(m_language, text::kTrayEnglishOn), [this] { return m_language == Language::English; },
            [this](bool) { switchLanguage(Language::English); }});
    }
    return true;
}

OperationResult Application::noticed(OperationResult result)
{
    if (result.ok()) {
        m_holdBack = false;
        refreshState();
        noticeChange();
    }
    return result;
}

OperationResult Application::selectProfile(int32_t number)
{
    return noticed(m_services.selectProfile(number));
}

OperationResult Application::stepProfile(StepDirection direction)
{
    return noticed(m_services.stepProfile(direction));
}

OperationResult Application::selectDpiStage(int32_t stage)
{
    return noticed(m_services.selectDpiStage(stage));
}

OperationResult Application::stepDpiStage(StepDirection direction)
{
    return noticed(m_services.stepDpiStage(direction));
}

OperationResult Application::applyCurrent()
{
    const OperationResult result = m_services.applyCurrent();
    if (result.ok())
        m_holdBack = false;
    return result;
}

void Application::showWindow()
{
    if (m_tray != nullptr)
        m_tray->removeTrayIcon();
    m_window->restore();
}

void Application::refreshState()
{
    const MouseState state = m_services.state();
    if (m_bus)
        m_bus->publish(state);

    // Host actions wait for the arming press: with the window hidden, the
    // prompt it blinks is told by the tooltip and, once, a notice.
    const ConfigModel& model = m_services.model();
    const bool waiting = state.connected && !model.driverRunning;
    std::string line;
    if (!state.connected)
        line = text::in(m_language, text::kInsertMouse);
    else if (waiting)
        line = text::configuredPrompt(m_language, std::to_string(model.promptButton.load()));
    if (m_tray != nullptr && line != m_trayLine) {
        m_trayLine = line;
        m_tray->setStatusLine(line);
    }
    if (!waiting) {
        m_promptNoticed = false;
    } else if (!m_promptNoticed && !m_window->isVisible() && m_notices && noticesOn()) {
        m_promptNoticed = true;
        m_notices->show(mainWindowTitle(m_language), qText(line));
    }
}

void Application::noticeChange()
{
    if (!m_notices || !noticesOn())
        return;
    const MouseState state = m_services.state();
    m_notices->show(mainWindowTitle(m_language),
        qText(text::changeNotice(m_language, state.profile, state.dpiStage, state.dpi())));
}

bool Application::noticesOn() const
{
    return m_settings.readFlag(kNoticesSection, kNoticesEnabled, true);
}

void Application::setNoticesOn(bool on)
{
    m_settings.writeFlag(kNoticesSection, kNoticesEnabled, on);
}

void Application::switchLanguage(Language language)
{
    if (language == m_language)
        return;
    // Kept for the next start too; the restart names it on its command
    // line, so that it holds even where the settings cannot be written.
    storeLanguage(m_settings, language);
    m_restartLanguage = language;
    closeProgram();
}

void Application::onPresenceChanged(bool present)
{
    // Back: the profile applied again (the mouse may have lost it), and
    // the listener reads it again by itself.
    if (present) {
        const StartReport report = m_services.reapply();
        m_holdBack = !report.configProblem.empty();
    }
    m_services.signalChange();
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
    // The window's native resources are made while the skin's pictures
    // decode (it maps later, when shown).
    m_window->winId();
    // The shape is the window's before it is first shown. Pictures that
    // cannot make a usable window end the program as a missing layout file
    // does, before anything reaches the mouse.
    if (m_window->applyShape())
        return true;
    m_ui.showMessage(text::in(m_language, text::kConfigFileMissing));
    return false;
}

void Application::startAfterFirstFrame()
{
    if (m_startedAfterFrame)
        return;
    m_startedAfterFrame = true;
    // Decoding the icon's sizes and handing them to the window manager is
    // left until the window is on the screen.
    useApplicationIcon();
    // Waking from sleep (and going to sleep) sends the configuration again:
    // the mouse may have lost it.
    m_power = std::make_unique<PowerEvents>([this] {
        if (!m_holdBack)
            m_services.apply();
    });
}

void Application::showWindow(WindowStart start)
{
    if (start == WindowStart::InTray && m_tray != nullptr) {
        m_tray->hideToTray();
        startAfterFirstFrame();
    } else {
        // Queued: runs once the first frame's paint event has returned.
        QObject::connect(
            m_window.get(), &MainWindow::firstPainted, &m_relay, [this] { startAfterFirstFrame(); },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        m_window->show();
    }
    // The first state published, with the window as the user will see it.
    refreshState();
}

} // namespace z3
