/*
 * Makes the mouse's profile follow the focused window, using rules kept in a settings file. start
 * loads the rules into the follower and picks a focus source. Each focus change gives the follower
 * the busy state first and then the window. An application-wide event filter rechecks the busy
 * state after hides, mouse releases and key releases. Rule edits reach the follower only once the
 * store has saved them.
 */
#include "ui/apprules/AppProfiles.h"

#include "core/app/ProgramUi.h"
#include "core/config/ConfigModel.h"
#include "core/settings/OnceNotice.h"
#include "core/text/UserTexts.h"
#include "platform/focus/FocusSources.h"
#include "platform/focus/GnomeFocusSource.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <iostream>
#include <unistd.h>

namespace z3 {

Language AppProfiles::language() const
{
    return m_messages.language();
}

namespace {

ProfileFollower::OwnWindows ownWindows()
{
    ProfileFollower::OwnWindows own;
    own.pid = getpid();
    // The executable's file name, the application name and the desktop file name identify the
    // program's own windows; an empty name is left out.
    for (const QString& id : {QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
             QCoreApplication::applicationName(), QGuiApplication::desktopFileName()}) {
        if (!id.isEmpty())
            own.ids.push_back(id.toStdString());
    }
    return own;
}

} // namespace

AppProfiles::AppProfiles(Services services)
    : m_messages(services.messages)
    , m_busy(std::move(services.busy))
    , m_kwinScript(std::move(services.kwinScript))
    , m_settings(services.files, std::move(services.settingsPath))
    , m_store(m_settings)
    , m_switcher(ownWindows(), services.model, services.commands,
          [this, repaint = std::move(services.repaintWindow), switched = std::move(services.switched)] {
              // The window repaints at once. switched is queued with this object as its context,
              // so it is dropped if this object is gone before the event loop runs it.
              repaint();
              // What follows a switch (the published state, the notice)
              // waits for the event loop, so the reports go out first.
              if (switched)
                  QTimer::singleShot(0, this, switched);
          })
    , m_focus(std::make_unique<UnsupportedFocusSource>())
{ }

AppProfiles::~AppProfiles()
{
    // Undoes the installEventFilter done in start().
    QCoreApplication::instance()->removeEventFilter(this);
}

void AppProfiles::start(std::unique_ptr<FocusSource> focus)
{
    LoadedAppRules loaded = m_store.load();
    // The unreadable rule lines are posted together in one message, and the readable rules still
    // load.
    if (!loaded.problems.empty()) {
        std::vector<std::string> lines;
        for (const auto& problem : loaded.problems)
            lines.push_back(problem.line);
        m_messages.postMessage(text::appRulesSkipped(m_messages.language(), m_store.path(), lines));
    }
    m_switcher.rulesChanged(std::move(loaded.rules));

    // A source passed in wins; otherwise the Qt platform name chooses one, and a silent extension
    // on that path leads to extensionSilent.
    m_focus = focus ? std::move(focus)
                    : createFocusSource(QGuiApplication::platformName().toStdString(),
                        {.kwinScript = m_kwinScript, .gnomeExtensionSilent = [this] { extensionSilent(); }});
    std::cerr << "zerrat-z3: application profiles: focus from " << m_focus->name() << std::endl;
    m_focus->setObserver([this](const std::optional<FocusedWindow>& window) {
        // Busy is updated before focus, so the follower decides on the current busy state.
        m_switcher.busyChanged(m_busy());
        m_switcher.focusChanged(window);
    });
    // A busy spell ends with a popup or dialog going, or a press or key that
    // stops a recording: each is an event, so nothing is polled.
    QCoreApplication::instance()->installEventFilter(this);
}

bool AppProfiles::changeRules(const AppRules& rules)
{
    if (!m_store.save(rules)) {
        m_messages.showMessage(text::saveFailure(m_messages.language(), m_store.path()));
        return false;
    }
    m_switcher.rulesChanged(rules);
    return true;
}

std::string AppProfiles::backendName() const
{
    const std::string name = m_focus->name();
    // The unsupported source never gets the suffix; only a real source that went away does.
    if (m_focus->state() == FocusSource::State::Gone && name != UnsupportedFocusSource().name())
        return name + " (gone)";
    return name;
}

AppRulesControl::Outcome AppProfiles::editRules(const std::function<AppRules::Change(AppRules&)>& edit)
{
    Outcome outcome;
    AppRules edited;
    outcome.saved = m_store.edit([&](AppRules& rules) {
        outcome.change = edit(rules);
        // Only an added, replaced or removed rule counts as a change. Only then is a copy kept,
        // and the follower gets that copy only if the store reports it saved.
        const bool made = outcome.change == AppRules::Change::Added
            || outcome.change == AppRules::Change::Replaced || outcome.change == AppRules::Change::Removed;
        if (made)
            edited = rules;
        return made;
    });
    if (outcome.saved)
        m_switcher.rulesChanged(std::move(edited));
    return outcome;
}

void AppProfiles::extensionSilent()
{
    // The notice is posted only when take() on the "GnomeExtension" entry of the settings returns
    // true.
    if (OnceNotice(m_settings, "GnomeExtension").take())
        m_messages.postMessage(text::gnomeExtensionNotice(language(), GnomeFocusSource::kExtensionUuid));
}

std::vector<FocusedWindow> AppProfiles::otherWindows() const
{
    std::vector<FocusedWindow> windows = m_focus->openWindows();
    // The program's own windows are dropped by the same test the follower uses.
    std::erase_if(windows, [this](const FocusedWindow& window) { return m_switcher.isOwn(window); });
    return windows;
}

bool AppProfiles::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Hide:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
        // After the event has done its work (the popup gone, the recording
        // stopped): once per turn of the event loop.
        if (!m_checkQueued) {
            m_checkQueued = true;
            QTimer::singleShot(0, this, [this] { checkBusy(); });
        }
        break;
    default:
        break;
    }
    // The event is passed on and never consumed.
    return QObject::eventFilter(watched, event);
}

void AppProfiles::checkBusy()
{
    // The flag is cleared first, so any later event queues a fresh check.
    m_checkQueued = false;
    m_switcher.busyChanged(m_busy());
}

} // namespace z3
