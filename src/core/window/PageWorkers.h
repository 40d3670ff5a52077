#pragma once

namespace z3 {

// The animations of the pages, run off the UI thread: the status prompt's
// blink on the main page and the LED preview on the colour page. Each
// starts only when it is not running and ends by itself once its page is
// left. UI thread.
class PageWorkers {
public:
    virtual ~PageWorkers() = default;

    virtual void startPromptBlink() = 0; // the main page is shown
    virtual void startLedPreview() = 0;  // the colour page is shown
};

} // namespace z3
