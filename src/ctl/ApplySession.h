#pragma once

#include "ConsoleProgramUi.h"
#include "CtlCommand.h"
#include "services/ProgramServices.h"

#include <memory>
#include <optional>
#include <string>

namespace z3::ctl {

// The configurator's services without its window, for `apply` and `listen`:
// their start-up (the profile, the macros, discovery, the apply) exactly as
// the program runs it, on config.ini in the program folder; messages go to
// standard error.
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

    // The services' start-up with profile `profile` (CurConfig when
    // nothing), the mouse found once. An absent mouse and a config.ini that
    // cannot be read (nothing sent) are said on standard error, as is a
    // failed apply (which report, which collection, the OS error).
    StartReport start(std::optional<int32_t> profile, StartSteps::Macros macros);

    // The mouse found once (its absence said on standard error) and
    // profile CurConfig loaded, nothing sent: for single operations. False
    // without the mouse.
    bool findMouseAndLoad();
    // The same without a word when the mouse is absent (`status`).
    bool findMouseQuietly();

    // For a mouse that went away: nothing while it is still away (looked
    // for quietly), else what sending it the profile again did.
    std::optional<StartReport> rediscoverAndApply();

    // What the last apply left, in z3ctl's words: the profile applied and,
    // when buttons are set to host functions, the button whose first press
    // starts them; `apply` also says that they need a listener running.
    enum class Listening { Elsewhere, Here };
    std::string appliedText(Listening listening) const;

    ProgramServices& services() { return m_services; }
    ConsoleProgramUi& ui() { return m_ui; }

private:
    enum class Report { Absence, Quietly };
    bool discover(Report report);
    // Says why nothing was sent when config.ini cannot be read.
    void reportUnreadableConfig(const StartReport& report);

    CtlContext& m_context;
    std::unique_ptr<HidTransport> m_transport;
    ConsoleProgramUi m_ui;
    ProgramServices m_services;
};

// Parses a profile number 1..5; nothing for anything else.
std::optional<int32_t> parseProfileNumber(const std::string& text);

} // namespace z3::ctl
