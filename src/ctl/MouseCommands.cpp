/*
 * Runs the commands that change or read the mouse's state. Each first tries the running program
 * over the session bus through BusClient. When none answers, it works on the mouse and config.ini
 * itself through an ApplySession. Argument errors end in usage() with exit 64, and finish() turns
 * an OperationResult into the exit status, saying why on standard error when it failed. runNotify
 * only touches settings.ini. applyThroughProgram is the bus half of `apply` and leaves the direct
 * half to its caller.
 */
#include "MouseCommands.h"

#include "ApplySession.h"
#include "BusClient.h"
#include "StatusText.h"
#include "core/settings/ProgramSettings.h"
#include "platform/input/HostInputFactory.h"
#include "platform/posix/PosixFileSystem.h"

#include <ostream>

namespace z3::ctl {

namespace {

constexpr std::string_view kNoticesSection = "Notices";
constexpr std::string_view kNoticesEnabled = "Enabled";

int usage(CtlContext& context, std::string_view line)
{
    context.err << "usage: z3ctl " << line << '\n';
    return kExitUsage;
}

// What `profile` and `dpi` take: a number in 1..max, "next" or "prev".
struct Target {
    std::optional<int32_t> number;
    StepDirection direction = StepDirection::Next;
};

// Accepts exactly one argument: "next", "prev" or a single digit from 1 to max. With max 5, "3"
// gives number 3, while "6", "0" and "10" give nothing. A number leaves direction at Next, which
// the callers ignore once a number is set.
std::optional<Target> parseTarget(std::span<const std::string> args, int max)
{
    if (args.size() != 1)
        return std::nullopt;
    if (args[0] == "next")
        return Target{std::nullopt, StepDirection::Next};
    if (args[0] == "prev")
        return Target{std::nullopt, StepDirection::Previous};
    if (args[0].size() == 1 && args[0][0] >= '1' && args[0][0] <= '0' + max)
        return Target{args[0][0] - '0'};
    return std::nullopt;
}

// The program's answer, said on standard error when it failed.
int finish(CtlContext& context, const OperationResult& result)
{
    if (!result.ok())
        context.err << "z3ctl: " << result.text << '\n';
    return exitStatusOf(result);
}

// A single operation on the mouse itself: found, CurConfig loaded, then
// `operation` on the services. Refused while the program runs off the bus.
int directly(CtlContext& context, const std::function<OperationResult(ProgramServices&)>& operation)
{
    // A refusal or a missing mouse returns before the operation runs; otherwise the operation's
    // result decides the exit status.
    ApplySession session(context);
    if (const auto refused = session.refuseWhileConfiguratorRuns())
        return *refused;
    if (!session.findMouseAndLoad())
        return kExitNoMouse;
    return finish(context, operation(session.services()));
}

} // namespace

MouseState stateWithoutProgram(CtlContext& context)
{
    // The mouse and config.ini as they are; nothing is sent.
    ApplySession session(context);
    const bool found = session.findMouseQuietly();
    // The host-input text describes the auto choice for this session's environment, as `listen`
    // would make it without an option.
    return mouseStateOf(session.services().model(), found,
        describeHostInput(InjectionMode::Auto, processSessionEnvironment()).describe());
}

int runStatus(CtlContext& context, std::span<const std::string> args)
{
    const bool json = args.size() == 1 && args[0] == "--json";
    if (args.size() > 1 || (args.size() == 1 && !json))
        return usage(context, "status [--json]");
    std::optional<MouseState> state;
    bool running = false;
    // running is true only when the program answered with a state. A program that is on the bus
    // but gives none is treated as absent, and the state is read directly instead.
    if (const auto client = BusClient::connectIfRunning()) {
        state = client->state();
        running = state.has_value();
    }
    if (!state)
        state = stateWithoutProgram(context);
    // With --json, one object and a newline; otherwise the status lines as statusLines builds
    // them.
    context.out << (json ? statusJson(*state, running) + "\n" : statusLines(*state, running)) << std::flush;
    return kExitOk;
}

int runProfile(CtlContext& context, std::span<const std::string> args)
{
    const auto target = parseTarget(args, kProfileCount);
    if (!target)
        return usage(context, "profile 1-5|next|prev");
    if (const auto client = BusClient::connectIfRunning()) {
        // The bus method takes the profile as a byte, so the number (1 to kProfileCount) is
        // narrowed to uint8_t.
        if (target->number)
            return finish(context, client->call("SetProfile", static_cast<uint8_t>(*target->number)));
        return finish(context,
            client->call(target->direction == StepDirection::Next ? "NextProfile" : "PreviousProfile"));
    }
    return directly(context, [&](ProgramServices& services) {
        return target->number ? services.selectProfile(*target->number)
                              : services.stepProfile(target->direction);
    });
}

int runDpi(CtlContext& context, std::span<const std::string> args)
{
    const auto target = parseTarget(args, kStageCount);
    if (!target)
        return usage(context, "dpi 1-4|next|prev");
    if (const auto client = BusClient::connectIfRunning()) {
        if (target->number)
            return finish(context, client->call("SetDpiStage", static_cast<uint8_t>(*target->number)));
        return finish(context,
            client->call(target->direction == StepDirection::Next ? "NextDpiStage" : "PreviousDpiStage"));
    }
    return directly(context, [&](ProgramServices& services) {
        return target->number ? services.selectDpiStage(*target->number)
                              : services.stepDpiStage(target->direction);
    });
}

int runShow(CtlContext& context, std::span<const std::string> args)
{
    if (!args.empty())
        return usage(context, "show");
    const auto client = BusClient::connectIfRunning();
    if (!client) {
        context.err << "z3ctl: zerrat-z3 is not running (or not on the session bus); start it first\n";
        return kExitFailure;
    }
    // A false send() means no reply came, as distinct from the program being absent above.
    if (!client->send("ShowWindow")) {
        context.err << "z3ctl: zerrat-z3 did not answer\n";
        return kExitFailure;
    }
    return kExitOk;
}

int runNotify(CtlContext& context, std::span<const std::string> args)
{
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off" && args[0] != "status"))
        return usage(context, "notify on|off|status");
    // The program reads the setting at each change, so it follows at once.
    PosixFileSystem files;
    ProgramSettings settings(files, context.paths.settingsIni());
    // Only on and off write; status just reads. The value printed is read back from the file, with
    // on as the default when the flag is absent.
    if (args[0] != "status" && !settings.writeFlag(kNoticesSection, kNoticesEnabled, args[0] == "on")) {
        context.err << "z3ctl: cannot save " << settings.path()
                    << ": check that the folder exists and is writable and that the disk is not full\n";
        return kExitConfigNotSaved;
    }
    context.out << "notices: " << (settings.readFlag(kNoticesSection, kNoticesEnabled, true) ? "on" : "off")
                << '\n';
    return kExitOk;
}

std::optional<int> applyThroughProgram(CtlContext& context, std::optional<int32_t> profile)
{
    const auto client = BusClient::connectIfRunning();
    if (!client)
        return std::nullopt;
    const OperationResult result
        = profile ? client->call("SetProfile", static_cast<uint8_t>(*profile)) : client->call("Apply");
    if (result.ok()) {
        const auto state = client->state();
        // The profile named is the one the program reports after the call, else the one asked for.
        // It is 0 when plain Apply was sent and no state came back.
        context.out << "profile " << (state ? state->profile : profile.value_or(0)) << " applied by zerrat-z3"
                    << std::endl;
    }
    return finish(context, result);
}

} // namespace z3::ctl
