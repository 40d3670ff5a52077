#include "ApplyCommand.h"

#include "ApplySession.h"

#include <ostream>

namespace z3::ctl {

int runApply(CtlContext& context, std::span<const std::string> args)
{
    std::optional<int32_t> profile;
    if (args.size() > 1 || (args.size() == 1 && !(profile = parseProfileNumber(args[0])))) {
        context.err << "usage: z3ctl apply [1-5]\n";
        return kExitFailure;
    }
    ApplySession session(context);
    if (const auto refused = session.refuseWhileConfiguratorRuns())
        return *refused;
    if (!session.discover())
        return kExitNoMouse;
    // The session has printed what failed (which report, which collection,
    // the OS error) on standard error.
    const std::optional<ApplyResult> loaded = session.loadAndApply(profile);
    if (!loaded)
        return kExitConfigNotSaved;
    const ApplyResult& result = *loaded;
    if (!result.reachedMouse())
        return kExitMouseUnusable;
    context.out << session.appliedText(ApplySession::Listening::Elsewhere) << std::endl;
    return result.saved() ? kExitOk : kExitConfigNotSaved;
}

} // namespace z3::ctl
