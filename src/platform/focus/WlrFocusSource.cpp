/*
 * Follows focus on wlroots compositors through the foreign-toplevel protocol, on its own Wayland
 * connection. create connects, and two round trips first bind the manager from the registry and
 * then collect the toplevels that already exist. The Listeners callbacks feed each handle's title,
 * app id and activated state into ToplevelFocus, keyed by the handle pointer, and hold the handles
 * in m_handles until they close. Once an observer is set, a socket notifier runs readEvents, which
 * dispatches all pending events and then reports whatever change ToplevelFocus has gathered. A
 * failed read, or the manager's finished event, leaves the state Gone and stops the notifier.
 */
#include "platform/focus/WlrFocusSource.h"

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cstring>
#include <wayland-client.h>

namespace z3 {

namespace {

// The manager is bound at no higher than this version, so the compositor sends only events that
// the listener tables below cover.
constexpr uint32_t kManagerVersion = 3;

ToplevelFocus::Handle key(zwlr_foreign_toplevel_handle_v1* handle)
{
    // The pointer's value serves as ToplevelFocus's key; it stays unique while the handle lives,
    // because the handle is destroyed only on closed or teardown.
    return reinterpret_cast<ToplevelFocus::Handle>(handle);
}

} // namespace

struct WlrFocusSource::Listeners {
    static WlrFocusSource& self(void* data) { return *static_cast<WlrFocusSource*>(data); }

    static void global(
        void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
    {
        WlrFocusSource& s = self(data);
        // Only the first manager global is bound; any later one of the same interface is ignored.
        if (s.m_manager != nullptr
            || std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) != 0)
            return;
        s.m_manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(
            registry, name, &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, kManagerVersion)));
        zwlr_foreign_toplevel_manager_v1_add_listener(s.m_manager, &kManager, data);
    }
    static void globalRemove(void*, wl_registry*, uint32_t) { }

    static void toplevel(
        void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle)
    {
        WlrFocusSource& s = self(data);
        // added refuses handles beyond its limit. Destroying the handle at once, with no listener
        // set, tells the compositor this client does not follow it.
        if (!s.m_focus.added(key(handle))) {
            // Beyond the limit: not followed.
            zwlr_foreign_toplevel_handle_v1_destroy(handle);
            return;
        }
        s.m_handles.insert(handle);
        zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kHandle, data);
    }
    static void finished(void* data, zwlr_foreign_toplevel_manager_v1* manager)
    {
        WlrFocusSource& s = self(data);
        zwlr_foreign_toplevel_manager_v1_destroy(manager);
        s.m_manager = nullptr;
        // Only the state is set here; readEvents sees Gone after its report and calls lost to
        // disable the notifier.
        s.m_state = State::Gone;
    }

    static void title(void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* text)
    {
        self(data).m_focus.title(key(handle), text != nullptr ? text : "");
    }
    static void appId(void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* text)
    {
        self(data).m_focus.appId(key(handle), text != nullptr ? text : "");
    }
    static void output(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) { }
    static void state(void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_array* states)
    {
        bool activated = false;
        // The states array holds 32-bit values, and any ACTIVATED entry means the toplevel has
        // focus; an array without one means it does not.
        const size_t count = states->size / sizeof(uint32_t);
        const auto* values = static_cast<const uint32_t*>(states->data);
        for (size_t i = 0; i < count; ++i)
            activated = activated || values[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
        self(data).m_focus.activated(key(handle), activated);
    }
    static void done(void* data, zwlr_foreign_toplevel_handle_v1* handle)
    {
        // The compositor sends done after each batch of title, app id and state events for a
        // handle.
        self(data).m_focus.done(key(handle));
    }
    static void closed(void* data, zwlr_foreign_toplevel_handle_v1* handle)
    {
        WlrFocusSource& s = self(data);
        s.m_focus.closed(key(handle));
        // The handle is erased before it is destroyed, so the destructor will not destroy it a
        // second time.
        s.m_handles.erase(handle);
        zwlr_foreign_toplevel_handle_v1_destroy(handle);
    }
    static void parent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) { }

    static constexpr wl_registry_listener kRegistry{global, globalRemove};
    static constexpr zwlr_foreign_toplevel_manager_v1_listener kManager{toplevel, finished};
    static constexpr zwlr_foreign_toplevel_handle_v1_listener kHandle{
        title, appId, output, output, state, done, closed, parent};
};

std::unique_ptr<WlrFocusSource> WlrFocusSource::create(const char* display)
{
    wl_display* connection = wl_display_connect(display);
    if (connection == nullptr)
        return nullptr;
    std::unique_ptr<WlrFocusSource> source(new WlrFocusSource(connection));
    // The globals, then the toplevels that exist already.
    if (wl_display_roundtrip(connection) < 0 || source->m_manager == nullptr
        || wl_display_roundtrip(connection) < 0)
        return nullptr;
    return source;
}

WlrFocusSource::WlrFocusSource(wl_display* display)
    : m_display(display)
{
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &Listeners::kRegistry, this);
}

WlrFocusSource::~WlrFocusSource()
{
    delete m_notifier;
    for (auto* handle : m_handles)
        zwlr_foreign_toplevel_handle_v1_destroy(handle);
    if (m_manager != nullptr)
        zwlr_foreign_toplevel_manager_v1_destroy(m_manager);
    wl_registry_destroy(m_registry);
    wl_display_disconnect(m_display);
}

void WlrFocusSource::setObserver(Observer observer)
{
    m_observer = std::move(observer);
    // Events are read from here on, on this thread's event loop (a program
    // that only asks for the backend's name needs no loop).
    if (m_notifier == nullptr) {
        // The notifier is made only once, even if setObserver is called again.
        m_notifier = new QSocketNotifier(wl_display_get_fd(m_display), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { readEvents(); });
    }
    // The focus gathered during create is reported on the next turn of the event loop rather than
    // inside setObserver.
    QTimer::singleShot(0, this, [this] { report(); });
}

void WlrFocusSource::lost()
{
    m_state = State::Gone;
    if (m_notifier != nullptr)
        m_notifier->setEnabled(false);
}

void WlrFocusSource::readEvents()
{
    if (m_state == State::Gone)
        return;
    // The socket has data: read what is there, then dispatch it all, so
    // that one burst of the compositor's changes makes one report.
    while (wl_display_prepare_read(m_display) != 0) {
        if (wl_display_dispatch_pending(m_display) < 0)
            return lost();
    }
    if (wl_display_read_events(m_display) < 0 || wl_display_dispatch_pending(m_display) < 0)
        return lost();
    // The flush sends requests that listeners issued while dispatching, such as handle destroys.
    wl_display_flush(m_display);
    report();
    // finished may have set Gone during dispatch; lost then also disables the notifier.
    if (m_state == State::Gone)
        lost();
}

void WlrFocusSource::report()
{
    const auto change = m_focus.takeChange();
    if (change && m_observer)
        m_observer(*change);
}

} // namespace z3
