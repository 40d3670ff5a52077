#include "RulesCommand.h"

#include "core/apprules/AppRulesFile.h"
#include "core/settings/ProgramSettings.h"
#include "platform/focus/FocusSources.h"
#include "platform/posix/PosixFileSystem.h"

#include <ostream>

namespace z3::ctl {
namespace {

int usage(CtlContext& context)
{
    context.err << "usage: z3ctl rules list|add APP N|remove APP|default N|stay|on|off\n";
    return kExitFailure;
}

std::string_view skippedReason(AppRuleProblem::Kind kind)
{
    switch (kind) {
    case AppRuleProblem::Kind::BadAppId:
        return "not an application id";
    case AppRuleProblem::Kind::BadProfile:
        return "not a profile 1-5";
    case AppRuleProblem::Kind::Duplicate:
        return "the application has a rule already";
    case AppRuleProblem::Kind::TooMany:
        return "more rules than the program keeps";
    case AppRuleProblem::Kind::BadDefault:
        return "not a profile 1-5 or stay";
    case AppRuleProblem::Kind::BadEnabled:
        return "not 1 or 0";
    }
    return "";
}

std::optional<int32_t> profileArgument(const std::string& text)
{
    if (text.size() != 1 || !validProfile(text[0] - '0'))
        return std::nullopt;
    return text[0] - '0';
}

int list(CtlContext& context, const AppRulesStore& store)
{
    const LoadedAppRules loaded = store.load();
    for (const auto& problem : loaded.problems)
        context.err << "z3ctl: skipped in " << store.path() << ": " << problem.line << " ("
                    << skippedReason(problem.kind) << ")\n";
    for (const auto& rule : loaded.rules.rules)
        context.out << rule.appId << ' ' << rule.profile << '\n';
    if (loaded.rules.defaultProfile)
        context.out << "default " << *loaded.rules.defaultProfile << '\n';
    else
        context.out << "default stay\n";
    context.out << "backend " << createFocusSource(qtPlatformFromEnvironment())->name() << '\n';
    return kExitOk;
}

// Runs one change; `refusal` is what is wrong when it cannot be made.
int change(CtlContext& context, AppRulesStore& store, const std::function<std::string(AppRules&)>& edit)
{
    std::string refusal;
    const bool saved = store.edit([&](AppRules& rules) {
        refusal = edit(rules);
        return refusal.empty();
    });
    if (!refusal.empty()) {
        context.err << "z3ctl: " << refusal << '\n';
        return kExitFailure;
    }
    if (!saved) {
        context.err
            << "z3ctl: cannot save " << store.path()
            << ": check that the file is readable and the folder exists, is writable and the disk is not "
               "full\n";
        return kExitFailure;
    }
    return kExitOk;
}

std::string refusal(AppRules::Change result, const std::string& app)
{
    switch (result) {
    case AppRules::Change::BadAppId:
        return "'" + app
            + "' cannot be an application id: 1 to 255 bytes, no '=' or control characters, no blanks around "
              "it, not starting with '[' or ';'";
    case AppRules::Change::Full:
        return "there are " + std::to_string(AppRules::kMaxRules) + " rules already; remove one first";
    case AppRules::Change::NotFound:
        return "no rule for '" + app + "'";
    default:
        return {};
    }
}

} // namespace

int runRules(CtlContext& context, std::span<const std::string> args)
{
    if (args.empty())
        return usage(context);
    PosixFileSystem files;
    ProgramSettings settings(files, context.paths.settingsIni());
    AppRulesStore store(settings);
    const std::string& verb = args[0];

    if (verb == "list" && args.size() == 1)
        return list(context, store);
    if (verb == "add" && args.size() == 3) {
        const auto profile = profileArgument(args[2]);
        if (!profile)
            return usage(context);
        return change(
            context, store, [&](AppRules& rules) { return refusal(rules.set(args[1], *profile), args[1]); });
    }
    if (verb == "remove" && args.size() == 2)
        return change(
            context, store, [&](AppRules& rules) { return refusal(rules.remove(args[1]), args[1]); });
    if (verb == "default" && args.size() == 2) {
        const auto profile = profileArgument(args[1]);
        if (!profile && args[1] != "stay")
            return usage(context);
        return change(context, store, [&](AppRules& rules) {
            rules.defaultProfile = profile;
            return std::string();
        });
    }
    if ((verb == "on" || verb == "off") && args.size() == 1) {
        return change(context, store, [&](AppRules& rules) {
            rules.enabled = verb == "on";
            return std::string();
        });
    }
    return usage(context);
}

} // namespace z3::ctl
