#pragma once

#include "core/apprules/FocusedWindow.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace z3 {

// Where the desktop tells which application has the focus. A backend calls
// the observer on its owner's thread when the focused window changes (with
// nothing when no window has focus), and once soon after start with the
// window focused then. Backends survive their window manager or compositor
// going away: they reconnect, or say so through `state()`.
class FocusSource {
public:
    using Observer = std::function<void(const std::optional<FocusedWindow>& window)>;

    enum class State { Running, Gone };

    virtual ~FocusSource() = default;

    // The backend's name as shown to the user ("x11", "wlroots", ...).
    virtual std::string name() const = 0;
    virtual State state() const = 0;
    virtual void setObserver(Observer observer) = 0;
    // The windows open now (for choosing a rule's id), as far as the backend
    // knows them.
    virtual std::vector<FocusedWindow> openWindows() const = 0;
};

// No backend for this desktop: never reports a focus.
class UnsupportedFocusSource final : public FocusSource {
public:
    std::string name() const override { return "unsupported"; }
    State state() const override { return State::Gone; }
    void setObserver(Observer) override { }
    std::vector<FocusedWindow> openWindows() const override { return {}; }
};

} // namespace z3
