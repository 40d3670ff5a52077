#pragma once

#include "core/apprules/FocusSource.h"

#include <QObject>
#include <memory>

class QSocketNotifier;
class QTimer;
struct xcb_connection_t;

namespace z3 {

// The focus on an X11 desktop with an EWMH window manager: the root window's
// _NET_ACTIVE_WINDOW, read again on each change of that property (events on
// an own connection to the X server, no polling). The connection is to the
// server, so a window manager that restarts is survived; while none runs the
// last focus stands. A server that goes away leaves the state Gone.
//
// Window managers pass through "no active window" while the focus moves
// from one window to another (openbox does), so "nothing focused" is only
// reported once it has held for kNothingFocusedGrace; a window that gets
// the focus meanwhile is reported alone, without a detour to the default.
// UI thread.
class X11FocusSource final : public QObject, public FocusSource {
public:
    // Connects to `display` (DISPLAY when null); null when no X server
    // answers.
    static std::unique_ptr<X11FocusSource> create(const char* display = nullptr);
    ~X11FocusSource() override;

    static constexpr int kNothingFocusedGraceMs = 100;

    std::string name() const override { return "x11"; }
    State state() const override { return m_state; }
    // The focus of the moment is reported soon after, from the event loop.
    void setObserver(Observer observer) override;
    std::vector<FocusedWindow> openWindows() const override;

private:
    struct Atoms;
    X11FocusSource(xcb_connection_t* connection, uint32_t root);

    void readEvents();
    // Reads _NET_ACTIVE_WINDOW and reports it when it names another window
    // than last time (or always, `force`).
    void readActiveWindow(bool force);
    std::optional<FocusedWindow> describe(uint32_t window) const;
    void lost();

    xcb_connection_t* m_connection;
    uint32_t m_root;
    std::unique_ptr<Atoms> m_atoms;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_nothingFocused = nullptr;
    Observer m_observer;
    State m_state = State::Running;
    uint32_t m_active = 0;
    bool m_reported = false;
};

} // namespace z3
