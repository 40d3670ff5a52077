#pragma once

#include "core/apprules/FocusSource.h"
#include "core/apprules/ToplevelFocus.h"

#include <QObject>
#include <memory>
#include <set>

class QSocketNotifier;
struct wl_display;
struct wl_registry;
struct zwlr_foreign_toplevel_manager_v1;
struct zwlr_foreign_toplevel_handle_v1;

namespace z3 {

// The focus on a wlroots compositor (sway and the like): the toplevel list
// of the foreign-toplevel management protocol, on an own connection to the
// compositor, read when its socket has data (no polling). A compositor that
// goes away, or stops the list, leaves the state Gone. UI thread.
class WlrFocusSource final : public QObject, public FocusSource {
public:
    // Connects to `display` (WAYLAND_DISPLAY when null); null when no
    // compositor answers or it has no toplevel list.
    static std::unique_ptr<WlrFocusSource> create(const char* display = nullptr);
    ~WlrFocusSource() override;

    std::string name() const override { return "wlroots"; }
    State state() const override { return m_state; }
    void setObserver(Observer observer) override;
    std::vector<FocusedWindow> openWindows() const override { return m_focus.windows(); }

    // The protocol's listeners reach these.
    struct Listeners;

private:
    explicit WlrFocusSource(wl_display* display);

    void readEvents();
    void report();
    void lost();

    wl_display* m_display;
    wl_registry* m_registry = nullptr;
    zwlr_foreign_toplevel_manager_v1* m_manager = nullptr;
    std::set<zwlr_foreign_toplevel_handle_v1*> m_handles;
    QSocketNotifier* m_notifier = nullptr;
    ToplevelFocus m_focus;
    Observer m_observer;
    State m_state = State::Running;
};

} // namespace z3
