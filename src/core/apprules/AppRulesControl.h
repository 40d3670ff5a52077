#pragma once

#include "core/apprules/AppRules.h"

#include <functional>
#include <string>

namespace z3 {

// The running program's per-application profiles, for callers outside the
// window (the session bus, and through it z3ctl): what it follows now, and
// changes that are saved and take effect at once. UI thread.
class AppRulesControl {
public:
    struct Outcome {
        // Added, Replaced or Removed when the edit was made; otherwise why
        // it was refused (nothing saved).
        AppRules::Change change = AppRules::Change::Replaced;
        bool saved = false; // false with a change made: the file could not be saved
        bool ok() const { return saved; }
    };

    virtual ~AppRulesControl() = default;

    // The rules the program follows now.
    virtual AppRules currentRules() const = 0;
    // The live focus backend ("x11", "kwin", ...), with " (gone)" when it
    // lost its desktop and could not reconnect.
    virtual std::string backendName() const = 0;
    // Reads the rules from the settings file, lets `edit` change them (its
    // result: Added, Replaced or Removed to save, anything else refuses),
    // saves them and follows them from now on.
    virtual Outcome editRules(const std::function<AppRules::Change(AppRules&)>& edit) = 0;
    virtual const std::string& settingsPath() const = 0;
};

} // namespace z3
