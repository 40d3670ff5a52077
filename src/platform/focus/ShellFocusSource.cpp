/*
 * Holds the part shared by sources that hear about focus from a shell plug-in. The constructor
 * exports the FocusCallback at the focus path and watches the shell's bus name. start() reads the
 * current owner, and every owner change goes through ownerChanged, which records the unique name
 * the callback accepts and then either sets Gone or calls shellAppeared. Accepted calls reach
 * activated, which fills in the executable from the pid, keeps a most-recent-first list of up to
 * kRecentWindows distinct windows for openWindows, and passes the window, or nothing, to the
 * observer.
 */
#include "platform/focus/ShellFocusSource.h"

#include "core/app/BusNames.h"
#include "platform/focus/FocusCallback.h"
#include "platform/focus/ProcessName.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <iostream>

namespace z3 {

namespace {

bool sameWindow(const FocusedWindow& a, const FocusedWindow& b)
{
    return a.appId == b.appId && a.wmClass == b.wmClass && a.wmInstance == b.wmInstance && a.title == b.title;
}

} // namespace

ShellFocusSource::ShellFocusSource(std::string name, QString shellService, QDBusConnection connection)
    : m_name(std::move(name))
    , m_shellService(std::move(shellService))
    , m_connection(std::move(connection))
{
    // The callback reads m_owner at each call, so the new unique name after a shell restart is
    // accepted at once, and "" while the shell is gone accepts none.
    m_callback = new FocusCallback([this] { return m_owner; },
        [this](const FocusActivation& activation) { activated(activation); }, this);
    m_exported = m_connection.registerVirtualObject(QLatin1String(bus::kFocusObjectPath), m_callback);
    if (!m_exported) {
        std::cerr << "zerrat-z3: application profiles: cannot export " << bus::kFocusObjectPath
                  << " on the session bus; the " << m_name << " focus is not followed" << std::endl;
        return;
    }
    // When the export failed no watcher is made and start() returns early, so the state stays
    // Gone.
    m_watcher = new QDBusServiceWatcher(
        m_shellService, m_connection, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& owner) { ownerChanged(owner); });
}

ShellFocusSource::~ShellFocusSource()
{
    if (m_exported)
        m_connection.unregisterObject(QLatin1String(bus::kFocusObjectPath));
}

void ShellFocusSource::setState(State state, const std::string& why)
{
    // Messages are printed only on transitions, so repeated Gone reports print once.
    if (state == State::Gone && m_state != State::Gone)
        std::cerr << "zerrat-z3: application profiles: the " << m_name << " focus is gone"
                  << (why.empty() ? "" : ": " + why) << std::endl;
    else if (state == State::Running && m_state != State::Running)
        std::cerr << "zerrat-z3: application profiles: following the " << m_name << " focus" << std::endl;
    m_state = state;
}

void ShellFocusSource::start()
{
    if (!m_exported)
        return;
    // When the name has no owner the reply is invalid, and it is handled as "", which means Gone.
    const QDBusReply<QString> owner = m_connection.interface()->serviceOwner(m_shellService);
    ownerChanged(owner.isValid() ? owner.value() : QString());
}

void ShellFocusSource::ownerChanged(const QString& owner)
{
    m_owner = owner;
    if (owner.isEmpty()) {
        setState(State::Gone, m_shellService.toStdString() + " left the session bus");
        return;
    }
    shellAppeared();
}

std::vector<FocusedWindow> ShellFocusSource::openWindows() const
{
    return {m_recent.begin(), m_recent.end()};
}

void ShellFocusSource::activated(const FocusActivation& activation)
{
    m_heardFrom = true;
    std::optional<FocusedWindow> window = activation.window;
    if (window) {
        if (window->pid != 0)
            window->executable = cutWindowText(processName(window->pid));
        // Windows match on app id, class, instance and title, not pid. A refocused window moves to
        // the front instead of appearing twice; a 33rd distinct window drops the oldest entry.
        std::erase_if(m_recent, [&](const FocusedWindow& seen) { return sameWindow(seen, *window); });
        m_recent.push_front(*window);
        if (m_recent.size() > kRecentWindows)
            m_recent.pop_back();
    }
    // The observer also gets nullopt when nothing has focus; the recent list is left as it was in
    // that case.
    if (m_observer)
        m_observer(window);
}

} // namespace z3
