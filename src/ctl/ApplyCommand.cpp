/*
 * Runs `z3ctl apply`. When applyThroughProgram answers, the request goes to the running program;
 * otherwise a local session starts and applies, and its start report picks the exit status.
 */
#include "ApplyCommand.h"

#include "ApplySession.h"
#include "MouseCommands.h"

#include <ostream>

namespace z3::ctl {

int runApply(CtlContext& context, std::span<const std::string> args)
{
    std::optional<int32_t> profile;
    // With no argument, profile stays empty and the session falls back to CurConfig. The
    // assignment inside the condition keeps a parsed 1..5, and two or more arguments are a usage
    // error.
    if (args.size() > 1 || (args.size() == 1 && !(profile = parseProfileNumber(args[0])))) {
        context.err << "usage: z3ctl apply [1-5]\n";
        return kExitUsage;
    }
    if (const auto through = applyThroughProgram(context, profile))
        return *through;
    ApplySession session(context);
    if (const auto refused = session.refuseWhileConfiguratorRuns())
        return *refused;
    const StartReport report = session.start(profile, StartSteps::Macros::Skip);
    if (!report.mousePresent)
        return kExitNoMouse;
    // The session has printed what failed (which report, which collection,
    // the OS error, an unreadable config.ini) on standard error.
    if (!report.applied)
        return kExitConfigNotSaved;
    const ApplyResult& result = *report.applied;
    if (!result.reachedMouse())
        return kExitMouseUnusable;
    context.out << session.appliedText(ApplySession::Listening::Elsewhere) << std::endl;
    // The reports reached the mouse, so only the config.ini save decides between kExitOk and
    // kExitConfigNotSaved.
    return result.saved() ? kExitOk : kExitConfigNotSaved;
}

} // namespace z3::ctl
