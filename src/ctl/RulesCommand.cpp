/*
 * Runs `z3ctl rules`, which lists and edits the rules that pick a profile from the focused
 * application. readRequest checks the whole command line first. runRules then sends the request as
 * a D-Bus call to the running program's app-profiles object when BusClient connects, or edits
 * settings.ini through AppRulesStore when it does not. Both paths print the list in the same form
 * through printRules and word refusals through refusal(), so the program's error names are mapped
 * back onto AppRules::Change. Every failure here, including a bad command line, exits 1.
 */
#include "RulesCommand.h"

#include "BusClient.h"
#include "core/app/BusNames.h"
#include "core/apprules/AppRulesFile.h"
#include "core/settings/ProgramSettings.h"
#include "platform/bus/AppRulesBusObject.h"
#include "platform/focus/FocusSources.h"
#include "platform/posix/PosixFileSystem.h"

#include <QDBusMessage>
#include <ostream>

namespace z3::ctl {
namespace {

// Long enough for a slow settings save; a program that hangs does not keep
// z3ctl for ever.
constexpr int kCallTimeoutMs = 5000;

int usage(CtlContext& context)
{
    context.err << "usage: z3ctl rules list|add APP N|remove APP|default N|stay|on|off\n";
    return kExitFailure;
}

// Values outside the six kinds give an empty reason.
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

// Only a single character counts, and validProfile must accept its digit value; "12" is refused by
// its length alone.
std::optional<int32_t> profileArgument(const std::string& text)
{
    if (text.size() != 1 || !validProfile(text[0] - '0'))
        return std::nullopt;
    return text[0] - '0';
}

// One command line, read before it runs on the file or through the program.
struct RulesRequest {
    enum class Verb { List, Add, Remove, Default, Enable } verb;
    std::string app;
    std::optional<int32_t> profile; // Add: the profile; Default: nothing for stay
    bool enable = false;
};

// Each verb needs an exact argument count: list 1, add 3, remove 2, default 2, on and off 1.
// "default stay" gives Default with no profile. An add whose profile is not a valid digit is
// refused here, before anything is read or sent.
std::optional<RulesRequest> readRequest(std::span<const std::string> args)
{
    if (args.empty())
        return std::nullopt;
    const std::string& verb = args[0];
    using Verb = RulesRequest::Verb;
    if (verb == "list" && args.size() == 1)
        return RulesRequest{Verb::List, {}, {}};
    if (verb == "add" && args.size() == 3) {
        const auto profile = profileArgument(args[2]);
        if (!profile)
            return std::nullopt;
        return RulesRequest{Verb::Add, args[1], profile};
    }
    if (verb == "remove" && args.size() == 2)
        return RulesRequest{Verb::Remove, args[1], {}};
    if (verb == "default" && args.size() == 2) {
        const auto profile = profileArgument(args[1]);
        if (!profile && args[1] != "stay")
            return std::nullopt;
        return RulesRequest{Verb::Default, {}, profile};
    }
    if ((verb == "on" || verb == "off") && args.size() == 1)
        return RulesRequest{Verb::Enable, {}, {}, verb == "on"};
    return std::nullopt;
}

// Prints one "APP N" line per rule in the stored order, then "default N" or "default stay", then
// "backend NAME". The file path and the program path both end here, so their output matches.
void printRules(CtlContext& context, const AppRules& rules, const std::string& backend)
{
    for (const auto& rule : rules.rules)
        context.out << rule.appId << ' ' << rule.profile << '\n';
    if (rules.defaultProfile)
        context.out << "default " << *rules.defaultProfile << '\n';
    else
        context.out << "default stay\n";
    context.out << "backend " << backend << '\n';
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
    // Any other change, such as Replaced, means accepted and gives an empty string, which the
    // callers read as no refusal.
    default:
        return {};
    }
}

// Exits 1 like every other failure of this command. path is the settings file's path, or the text
// the program put in its NotSaved error.
int cannotSave(CtlContext& context, const std::string& path)
{
    context.err << "z3ctl: cannot save " << path
                << ": check that the file is readable and the folder exists, is writable and the disk is not "
                   "full\n";
    return kExitFailure;
}

// On the settings file: the program does not run.
int runOnFile(CtlContext& context, const RulesRequest& request)
{
    PosixFileSystem files;
    ProgramSettings settings(files, context.paths.settingsIni());
    AppRulesStore store(settings);
    // List only loads. Lines the store could not use are reported on standard error with their
    // reason, and the usable rules are still printed with exit 0. The backend shown is the one
    // this environment's Qt platform gives.
    if (request.verb == RulesRequest::Verb::List) {
        const LoadedAppRules loaded = store.load();
        for (const auto& problem : loaded.problems)
            context.err << "z3ctl: skipped in " << store.path() << ": " << problem.line << " ("
                        << skippedReason(problem.kind) << ")\n";
        printRules(context, loaded.rules, focusBackendName(qtPlatformFromEnvironment()));
        return kExitOk;
    }
    std::string refused;
    // The edit callback returns false when the change was refused. The refusal is checked before
    // the save result, so its message is the one shown.
    const bool saved = store.edit([&](AppRules& rules) {
        switch (request.verb) {
        case RulesRequest::Verb::Add:
            refused = refusal(rules.set(request.app, *request.profile), request.app);
            break;
        case RulesRequest::Verb::Remove:
            refused = refusal(rules.remove(request.app), request.app);
            break;
        case RulesRequest::Verb::Default:
            rules.defaultProfile = request.profile;
            break;
        case RulesRequest::Verb::Enable:
            rules.enabled = request.enable;
            break;
        case RulesRequest::Verb::List:
            break;
        }
        return refused.empty();
    });
    if (!refused.empty()) {
        context.err << "z3ctl: " << refused << '\n';
        return kExitFailure;
    }
    return saved ? kExitOk : cannotSave(context, store.path());
}

QDBusMessage callProgram(BusClient& client, const char* method, const QVariantList& args)
{
    QDBusMessage message = QDBusMessage::createMethodCall(QLatin1String(bus::kServiceName),
        QLatin1String(bus::kAppProfilesObjectPath), QLatin1String(bus::kAppProfilesInterface),
        QLatin1String(method));
    message.setArguments(args);
    // Blocks until the program answers or kCallTimeoutMs pass.
    return client.connection().call(message, QDBus::Block, kCallTimeoutMs);
}

// Through the running program: the change is saved by it and followed at
// once; the list is what it follows now, with its live backend.
int runOnProgram(CtlContext& context, BusClient& client, const RulesRequest& request)
{
    QDBusMessage reply;
    switch (request.verb) {
    case RulesRequest::Verb::List:
        reply = callProgram(client, "List", {});
        break;
    case RulesRequest::Verb::Add:
        reply = callProgram(client, "Add",
            {QString::fromStdString(request.app), QVariant::fromValue(static_cast<uchar>(*request.profile))});
        break;
    case RulesRequest::Verb::Remove:
        reply = callProgram(client, "Remove", {QString::fromStdString(request.app)});
        break;
    case RulesRequest::Verb::Default:
        reply = callProgram(
            client, "SetDefault", {QVariant::fromValue(static_cast<uchar>(request.profile.value_or(0)))});
        break;
    case RulesRequest::Verb::Enable:
        reply = callProgram(client, "SetEnabled", {request.enable});
        break;
    }

    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QString name = reply.errorName();
        if (name == QLatin1String(bus::kErrorNotSaved))
            return cannotSave(context, reply.errorMessage().toStdString());
        // Replaced stands for no known refusal: refusal() gives an empty text for it. An error
        // name other than the three mapped ones therefore prints "refused:" with the program's own
        // message. InvalidArgs is worded as a bad application id.
        AppRules::Change refused = AppRules::Change::Replaced;
        if (name == QLatin1String(bus::kErrorInvalidArgs))
            refused = AppRules::Change::BadAppId;
        else if (name == QLatin1String(bus::kErrorNotFound))
            refused = AppRules::Change::NotFound;
        else if (name == QLatin1String(bus::kErrorFull))
            refused = AppRules::Change::Full;
        const std::string text = refusal(refused, request.app);
        context.err << "z3ctl: "
                    << (text.empty() ? "zerrat-z3 refused: " + reply.errorMessage().toStdString() : text)
                    << '\n';
        return kExitFailure;
    }
    // Anything but a method reply at this point is taken as no answer.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        context.err << "z3ctl: zerrat-z3 did not answer: " << reply.errorMessage().toStdString() << '\n';
        return kExitFailure;
    }
    if (request.verb != RulesRequest::Verb::List)
        return kExitOk;

    const QVariantList values = reply.arguments();
    // The list reply carries four values in order: enabled, default profile, the rules as an array
    // of AppRuleWire, and the backend name.
    if (values.size() != 4) {
        context.err << "z3ctl: zerrat-z3 answered the list with something else\n";
        return kExitFailure;
    }
    AppRules rules;
    rules.enabled = values[0].toBool();
    const int defaultProfile = values[1].toInt();
    if (validProfile(defaultProfile))
        rules.defaultProfile = defaultProfile;
    for (const bus::AppRuleWire& rule : qdbus_cast<bus::AppRuleWireList>(values[2]))
        rules.rules.push_back({rule.appId.toStdString(), rule.profile});
    printRules(context, rules, values[3].toString().toStdString());
    return kExitOk;
}

} // namespace

// Gives the backend as the running program sees it, from the fourth value of its List reply.
// Without the program, or with an answer of another shape, it gives the backend this environment's
// Qt platform yields.
std::string focusBackendNow()
{
    if (auto client = BusClient::connectIfRunning()) {
        const QDBusMessage reply = callProgram(*client, "List", {});
        if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 4)
            return reply.arguments()[3].toString().toStdString();
    }
    return focusBackendName(qtPlatformFromEnvironment());
}

int runRules(CtlContext& context, std::span<const std::string> args)
{
    const auto request = readRequest(args);
    if (!request)
        return usage(context);
    if (auto client = BusClient::connectIfRunning())
        return runOnProgram(context, *client, *request);
    return runOnFile(context, *request);
}

} // namespace z3::ctl
