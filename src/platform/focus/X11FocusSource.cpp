/*
 * Follows focus through the EWMH properties that an X11 window manager keeps on the root window.
 * The constructor interns the needed atoms and asks for property-change events on the root. Once
 * an observer is set, a socket notifier runs readEvents, which drains the events and rereads
 * _NET_ACTIVE_WINDOW only when that property got a new value. readActiveWindow reports a new
 * active window at once but a change to none only after kNothingFocusedGraceMs. describe builds a
 * FocusedWindow from WM_CLASS, the title and the pid, openWindows describes each window of
 * _NET_CLIENT_LIST, and a connection error leaves the state Gone.
 */
#include "platform/focus/X11FocusSource.h"

#include "platform/focus/ProcessName.h"

#include <QSocketNotifier>
#include <QTimer>
#include <array>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <xcb/xcb.h>

namespace z3 {

namespace {

// Property reads are bounded: a window's title, class or list is cut here.
constexpr uint32_t kMaxTextWords = FocusedWindow::kMaxTextBytes / 4;
// The client list is read in 4-byte units, one window id each, so at most this many windows are
// listed.
constexpr uint32_t kMaxListedWindows = 1024;

struct Reply {
    std::string bytes;
    uint8_t format = 0;
    xcb_atom_t type = XCB_NONE;
};

Reply readProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, uint32_t maxWords)
{
    Reply result;
    // The property is read from offset 0 without being deleted, whatever its type; a value longer
    // than maxWords 4-byte units is cut there.
    const auto cookie = xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, maxWords);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    // On an error the Reply stays empty with format 0, which callers read as an absent property.
    if (reply == nullptr)
        return result;
    const int length = xcb_get_property_value_length(reply);
    if (length > 0)
        result.bytes.assign(
            static_cast<const char*>(xcb_get_property_value(reply)), static_cast<size_t>(length));
    result.format = reply->format;
    result.type = reply->type;
    std::free(reply);
    return result;
}

std::optional<uint32_t> readCardinal(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    const Reply reply = readProperty(c, window, property, 1);
    // A 32-bit value needs format 32 and at least 4 bytes; anything else, including a missing
    // property, gives nothing.
    if (reply.format != 32 || reply.bytes.size() < 4)
        return std::nullopt;
    uint32_t value = 0;
    // xcb delivers format-32 property values in the client's own byte order, so a plain copy gives
    // the number.
    std::memcpy(&value, reply.bytes.data(), sizeof value);
    return value;
}

xcb_atom_t intern(xcb_connection_t* c, const char* name)
{
    // only_if_exists is 0, so the server creates the atom if it does not exist yet, and a name
    // lookup never fails only because no client has used the name before.
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (reply == nullptr)
        return XCB_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

std::string localHostName()
{
    std::array<char, 256> name{};
    // One byte is held back, and the array starts zeroed, so the name keeps a terminator even if
    // gethostname cuts it short.
    if (gethostname(name.data(), name.size() - 1) != 0)
        return {};
    return name.data();
}

} // namespace

struct X11FocusSource::Atoms {
    xcb_atom_t activeWindow;
    xcb_atom_t clientList;
    xcb_atom_t wmPid;
    xcb_atom_t wmName;
    xcb_atom_t utf8String;
};

std::unique_ptr<X11FocusSource> X11FocusSource::create(const char* display)
{
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(display, &screenNumber);
    // xcb_connect returns a connection object even on failure, and that object still has to be
    // disconnected.
    if (xcb_connection_has_error(c) != 0) {
        xcb_disconnect(c);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // The loop steps to the screen the display string named; with fewer screens rem reaches 0 and
    // no source is made.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0) {
        xcb_disconnect(c);
        return nullptr;
    }
    return std::unique_ptr<X11FocusSource>(new X11FocusSource(c, screens.data->root));
}

X11FocusSource::X11FocusSource(xcb_connection_t* connection, uint32_t root)
    : m_connection(connection)
    , m_root(root)
    , m_atoms(std::make_unique<Atoms>(Atoms{
          intern(connection, "_NET_ACTIVE_WINDOW"),
          intern(connection, "_NET_CLIENT_LIST"),
          intern(connection, "_NET_WM_PID"),
          intern(connection, "_NET_WM_NAME"),
          intern(connection, "UTF8_STRING"),
      }))
{
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // PropertyChange on the root is what delivers the notifications when _NET_ACTIVE_WINDOW
    // changes.
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
    m_nothingFocused = new QTimer(this);
    m_nothingFocused->setSingleShot(true);
    m_nothingFocused->setInterval(kNothingFocusedGraceMs);
    // The delayed "nothing focused" is reported only while the connection still works.
    connect(m_nothingFocused, &QTimer::timeout, this, [this] {
        if (m_state == State::Running && m_observer)
            m_observer(std::nullopt);
    });
}

X11FocusSource::~X11FocusSource()
{
    delete m_notifier;
    xcb_disconnect(m_connection);
}

void X11FocusSource::setObserver(Observer observer)
{
    m_observer = std::move(observer);
    // Events are read from here on, on this thread's event loop (a program
    // that only asks for the backend's name needs no loop).
    if (m_notifier == nullptr) {
        m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { readEvents(); });
    }
    // The first read uses force, so the current window, or nothing, is reported at once, with no
    // grace delay and no duplicate check.
    QTimer::singleShot(0, this, [this] {
        if (m_state == State::Gone)
            return;
        readActiveWindow(true);
        // The round trips may have queued events the notifier will not see.
        readEvents();
    });
}

void X11FocusSource::lost()
{
    m_state = State::Gone;
    m_nothingFocused->stop();
    if (m_notifier != nullptr)
        m_notifier->setEnabled(false);
}

void X11FocusSource::readEvents()
{
    bool activeChanged = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // Masking with 0x7f clears the bit that marks events sent by another client, so those
        // count too.
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            // A deleted property means no window manager (it is restarting):
            // the last focus stands until one sets it again.
            if (notify->window == m_root && notify->atom == m_atoms->activeWindow
                && notify->state == XCB_PROPERTY_NEW_VALUE)
                activeChanged = true;
        }
        // xcb allocates every event with malloc, so each one is freed here whatever its type.
        std::free(event);
    }
    if (xcb_connection_has_error(m_connection) != 0)
        return lost();
    // readActiveWindow's round trips can pull new events off the socket into xcb's queue, and the
    // notifier would not fire for those, so the queue is drained again.
    if (activeChanged) {
        readActiveWindow(false);
        // Anything queued during the reads is handled now.
        readEvents();
    }
}

void X11FocusSource::readActiveWindow(bool force)
{
    const auto property = readCardinal(m_connection, m_root, m_atoms->activeWindow);
    if (xcb_connection_has_error(m_connection) != 0)
        return lost();
    // No such property: no EWMH window manager says what has the focus, so
    // nothing is known (which is not "nothing focused").
    if (!property)
        return;
    const uint32_t active = *property;
    // A non-forced read of the same id as the last report returns quietly, so a window manager
    // that rewrites the same window causes no report.
    if (!force && m_reported && active == m_active)
        return;
    m_active = active;
    m_reported = true;
    // Focus often passes through none while switching windows. none starts the timer, and a real
    // window arriving within kNothingFocusedGraceMs stops it, so the observer never hears the
    // brief none.
    if (active == XCB_NONE && !force) {
        m_nothingFocused->start();
        return;
    }
    m_nothingFocused->stop();
    if (m_observer)
        m_observer(active == XCB_NONE ? std::nullopt : describe(active));
}

std::optional<FocusedWindow> X11FocusSource::describe(uint32_t window) const
{
    FocusedWindow info;
    const Reply wmClass = readProperty(m_connection, window, XCB_ATOM_WM_CLASS, kMaxTextWords);
    // For example, "xterm\0XTerm\0" gives instance "xterm" and class "XTerm"; with no NUL the
    // whole value is the instance and the class stays empty.
    if (wmClass.format == 8) {
        // "instance\0class\0"
        const std::string& bytes = wmClass.bytes;
        const size_t end = bytes.find('\0');
        info.wmInstance = cutWindowText(bytes.substr(0, end));
        if (end != std::string::npos) {
            const std::string rest = bytes.substr(end + 1);
            info.wmClass = cutWindowText(rest.substr(0, rest.find('\0')));
        }
    }
    Reply title = readProperty(m_connection, window, m_atoms->wmName, kMaxTextWords);
    // _NET_WM_NAME is preferred when it is UTF8_STRING text; otherwise the older WM_NAME is read,
    // whatever its type.
    if (title.format != 8 || title.type != m_atoms->utf8String)
        title = readProperty(m_connection, window, XCB_ATOM_WM_NAME, kMaxTextWords);
    if (title.format == 8)
        info.title = cutWindowText(title.bytes.substr(0, title.bytes.find('\0')));

    // The process id names a process of this machine only.
    const Reply machine = readProperty(m_connection, window, XCB_ATOM_WM_CLIENT_MACHINE, kMaxTextWords);
    const std::string host = machine.bytes.substr(0, machine.bytes.find('\0'));
    const auto pid = readCardinal(m_connection, window, m_atoms->wmPid);
    // A window without WM_CLIENT_MACHINE is taken as local, and pid 0 is ignored.
    if (pid && *pid != 0 && (host.empty() || host == localHostName())) {
        info.pid = *pid;
        info.executable = cutWindowText(processName(*pid));
    }
    return info;
}

std::vector<FocusedWindow> X11FocusSource::openWindows() const
{
    std::vector<FocusedWindow> windows;
    if (m_state == State::Gone)
        return windows;
    const Reply list = readProperty(m_connection, m_root, m_atoms->clientList, kMaxListedWindows);
    if (list.format != 32)
        return windows;
    // Each 4 bytes hold one window id; a trailing partial unit is skipped.
    for (size_t at = 0; at + 4 <= list.bytes.size(); at += 4) {
        uint32_t window = 0;
        std::memcpy(&window, list.bytes.data() + at, sizeof window);
        if (auto info = describe(window))
            windows.push_back(std::move(*info));
    }
    return windows;
}

} // namespace z3
