#pragma once

#include <cstdint>
#include <string>

namespace z3 {

// What a focus backend knows of a window: the identifiers a rule can match
// (each may be empty where the desktop does not give it) and its title for
// people. Every text is cut to kMaxTextBytes by the backend.
struct FocusedWindow {
    static constexpr size_t kMaxTextBytes = 512;

    std::string appId = {};      // Wayland app id (or the desktop's own id)
    std::string wmInstance = {}; // X11 WM_CLASS instance name
    std::string wmClass = {};    // X11 WM_CLASS class name
    std::string executable = {}; // the process's executable name, without folders
    std::string title = {};
    int64_t pid = 0; // 0 when unknown

    // The id a new rule for this window would use: the first one known of
    // app id, WM_CLASS instance, class, executable.
    const std::string& ruleId() const;
};

// Cuts a backend's text to FocusedWindow::kMaxTextBytes without splitting a
// UTF-8 sequence.
std::string cutWindowText(std::string text);

} // namespace z3
