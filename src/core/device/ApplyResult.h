#pragma once

#include <string>

namespace z3 {

// What an apply achieved: how many reports reached the mouse, the first one
// that did not (sending stops there: the mouse is gone or unusable), and
// whether config.ini was saved. The texts are for the user: what failed and
// what to do.
struct ApplyResult {
    int reportsSent = 0;
    std::string sendFailure; // empty when every report reached the mouse
    std::string saveFailure; // empty when config.ini was saved
    // The same failures in a second voice (the bus and z3ctl speak English
    // while the window speaks its own), when the session was given one.
    std::string sendReason;
    std::string saveReason;

    bool reachedMouse() const { return sendFailure.empty(); }
    bool saved() const { return saveFailure.empty(); }
    bool ok() const { return reachedMouse() && saved(); }

    // Both failures, one per line; empty for a good apply.
    std::string description() const
    {
        if (sendFailure.empty() || saveFailure.empty())
            return sendFailure + saveFailure;
        return sendFailure + "\n" + saveFailure;
    }

    // The failures in the second voice, or description() without one.
    std::string reason() const
    {
        if (sendReason.empty() && saveReason.empty())
            return description();
        if (sendReason.empty() || saveReason.empty())
            return sendReason + saveReason;
        return sendReason + "\n" + saveReason;
    }
};

} // namespace z3
