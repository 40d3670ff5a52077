#pragma once

#include "core/i18n/Language.h"

#include <string_view>

namespace z3 {

// What the engine asks of the user interface: the one seam between the
// program's services and whatever shows them. The main window implements it
// with message boxes and repaints; z3ctl writes the messages to standard
// error and has nothing to repaint or close.
//
// Threads, for every implementation:
// - requestRepaint(), postMessage() and closeWindow() may be called on any
//   thread, also by the listener or the blink worker while the device lock
//   is held. They never wait for the UI thread: the work is queued to it and
//   the call returns at once.
// - showMessage() is called on the UI thread only and returns when the user
//   has closed the box; code that holds the device lock never calls it.
class ProgramUi {
public:
    virtual ~ProgramUi() = default;

    // Repaint the main window (status line, pages) soon.
    virtual void requestRepaint() = 0;

    // A message box (OK button, no icon, captioned with the application's
    // name, owned by the main window), shown later on the UI thread.
    virtual void postMessage(std::string_view text) = 0;

    // The same box, shown now; returns when it has been closed.
    virtual void showMessage(std::string_view text) = 0;

    // The end of the close sequence: the tray icon goes, then the main
    // window is destroyed, which ends the program.
    virtual void closeWindow() = 0;

    // The language of the texts this UI shows: the core composes its
    // messages in it. Any thread.
    virtual Language language() const { return Language::Chinese; }
};

// A UI that shows nothing: for work that must not talk to the user (the
// skin builder's previews, benchmarks, fuzzing).
class SilentProgramUi final : public ProgramUi {
public:
    void requestRepaint() override { }
    void postMessage(std::string_view) override { }
    void showMessage(std::string_view) override { }
    void closeWindow() override { }
};

} // namespace z3
