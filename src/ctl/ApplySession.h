#pragma once

#include "ConsoleProgramUi.h"
#include "CtlCommand.h"
#include "app/ProgramServices.h"

#include <memory>
#include <optional>
#include <string>

namespace z3::ctl {

// The configurator's services without its window, for `apply` and `listen`:
// discovery, the profile load and the apply exactly as the program runs
// them, on config.ini in the program folder; messages go to standard error.
class ApplySession {
public:
    // `listener` is what `listen` runs: how its listener sends keys and who
    // hears of its actions. `apply` starts no listener and passes nothing.
    struct Listener {
        std::function<std::unique_ptr<HostInput>()> makeInput;
        HostActionThread::ActionObserver observeActions;
    };
    explicit ApplySession(CtlContext& context, Listener listener = {});
    ~ApplySession();

    // Exit status when the configurator is running (it owns the mouse), else
    // nothing. Prints the reason.
    std::optional<int> refuseWhileConfiguratorRuns();

    enum class Report { Absence, Quietly };
    // Runs discovery; false when the mouse is absent (with the "insert the
    // mouse" message on standard error unless told to be quiet).
    bool discover(Report report = Report::Absence);

    // Loads profile `profile` (CurConfig when nothing) and applies it. A
    // failed apply has printed what failed on standard error. Nothing when
    // config.ini cannot be read: nothing was sent, and the reason is printed.
    std::optional<ApplyResult> loadAndApply(std::optional<int32_t> profile);

    // What the last apply left, in z3ctl's words: the profile applied and,
    // when buttons are set to host functions, the button whose first press
    // starts them; `apply` also says that they need a listener running.
    enum class Listening { Elsewhere, Here };
    std::string appliedText(Listening listening) const;

    ProgramServices& services() { return m_services; }
    ConsoleProgramUi& ui() { return m_ui; }

private:
    CtlContext& m_context;
    std::unique_ptr<HidTransport> m_transport;
    ConsoleProgramUi m_ui;
    ProgramServices m_services;
};

// Parses a profile number 1..5; nothing for anything else.
std::optional<int32_t> parseProfileNumber(const std::string& text);

} // namespace z3::ctl
