/*
 * Turns the probed machine facts into the report of `z3ctl doctor`: diagnose() runs one check
 * after another against a shared Report, and each check appends its line with a verdict. Text
 * comes from the caller's DoctorTexts patterns, filled by fillPattern(). Fault lines carry a fix:
 * shell commands joined by " && ". The commands install the shipped udev or modules-load files
 * that are missing, then make udev or the kernel apply them. Report::finish() sets the exit code
 * from the collected verdicts once every check has run.
 */
#include "core/doctor/Diagnosis.h"

#include <algorithm>

namespace z3 {
namespace {

constexpr std::string_view kReloadRules = "sudo udevadm control --reload-rules";
constexpr std::string_view kTriggerHidraw = "sudo udevadm trigger --action=change --subsystem-match=hidraw";
constexpr std::string_view kTriggerUinput = "sudo udevadm trigger --action=change --sysname-match=uinput";
constexpr std::string_view kLoadUinput = "sudo modprobe uinput";
constexpr std::string_view kRulesFolder = "/etc/udev/rules.d/";
constexpr std::string_view kModulesLoadFolder = "/etc/modules-load.d/";

// Writes `lines` into a root-owned file, the way an administrator would.
std::string installCommand(const std::vector<std::string>& lines, std::string_view destination)
{
    // Each line becomes its own quoted argument, so printf prints it followed by a newline; for
    // lines {"A", "B"} the result is `printf '%s\n' 'A' 'B' | sudo tee <destination> >/dev/null`.
    std::string command = "printf '%s\\n'";
    for (const std::string& line : lines)
        command.append(" ").append(shellQuote(line));
    // Writing through `sudo tee` lets only the writing step run as root; the shell redirection
    // would otherwise run with the user's rights.
    return command + " | sudo tee " + std::string(destination) + " >/dev/null";
}

std::string joined(const std::vector<std::string>& items, std::string_view separator)
{
    std::string text;
    for (const std::string& item : items) {
        // The separator goes only between items, so one item comes back unchanged and an empty
        // list gives an empty string.
        if (!text.empty())
            text += separator;
        text += item;
    }
    return text;
}

// "<text>; fix: a && b && c".
std::string withFix(std::string text, const std::vector<std::string>& commands, const DoctorTexts& texts)
{
    // `fix` is appended directly, with no added space, so its wording must carry its own
    // punctuation before the first command.
    return text.append(texts.fix).append(joined(commands, " && "));
}

// Collects the report lines in the order the checks add them and holds the texts by reference, so
// the DoctorTexts must outlive the Report.
class Report {
public:
    explicit Report(const DoctorTexts& texts)
        : m_texts(texts)
    { }

    void add(DoctorVerdict verdict, std::string text)
    {
        m_diagnosis.lines.push_back({verdict, std::move(text)});
    }
    // Convenience for a pattern with "{}" slots, filled in order from `values`.
    void add(DoctorVerdict verdict, std::string_view pattern, std::initializer_list<std::string_view> values)
    {
        add(verdict, fillPattern(pattern, values));
    }

    Diagnosis finish()
    {
        const bool fault = std::any_of(m_diagnosis.lines.begin(), m_diagnosis.lines.end(),
            [](const DoctorLine& line) { return line.verdict == DoctorVerdict::Fault; });
        // Any single Fault line makes the exit code 1; Ok, Info and Warning lines leave it at 0.
        m_diagnosis.exitCode = fault ? 1 : 0;
        // The lines are moved out, so finish() is the last call on a Report.
        return std::move(m_diagnosis);
    }

    const DoctorTexts& texts() const { return m_texts; }

private:
    const DoctorTexts& m_texts;
    Diagnosis m_diagnosis;
};

void checkMouse(const DoctorFacts& facts, const ShippedFiles& shipped, Report& report)
{
    const DoctorTexts& texts = report.texts();
    const DoctorFacts::Mouse& mouse = facts.mouse;
    // The checks run in a fixed order (absent, refused, unusable, usable), and the first that
    // applies ends the check with a single line.
    if (!mouse.found) {
        report.add(DoctorVerdict::Fault, texts.mouseAbsent, {mouse.searchedPlaces});
        return;
    }
    if (!mouse.denied.empty()) {
        // Access comes from the udev rule; udev applies a new or changed
        // rule to a plugged-in mouse once told to reload and re-run it.
        std::vector<std::string> commands;
        // The rule install command is offered only when no installed copy was found; the reload
        // and trigger commands are always included, so that an existing rule is applied to the
        // mouse already plugged in.
        if (facts.systemFiles.mouseRule.empty())
            commands.push_back(
                installCommand(shipped.mouseRule, std::string(kRulesFolder).append(kMouseRuleFile)));
        commands.emplace_back(kReloadRules);
        commands.emplace_back(kTriggerHidraw);
        std::string text
            = withFix(fillPattern(texts.mouseDenied, {mouse.path, joined(mouse.denied, texts.listSeparator)}),
                commands, texts);
        // The rule is already installed and access is still refused, so the line names that
        // installed file through `ruleNeedsSeat`.
        if (!facts.systemFiles.mouseRule.empty())
            text += fillPattern(texts.ruleNeedsSeat, {facts.systemFiles.mouseRule});
        report.add(DoctorVerdict::Fault, std::move(text));
        return;
    }
    if (!mouse.problems.empty()) {
        report.add(DoctorVerdict::Fault, texts.mouseUnusable,
            {mouse.path, joined(mouse.problems, texts.listSeparator)});
        return;
    }
    report.add(DoctorVerdict::Ok, texts.mouseUsable, {mouse.path});
}

// The commands that make /dev/uinput exist and writable for the user at the
// seat: the rule (before the module's device appears, so that it applies),
// loading the module now and at every boot.
std::vector<std::string> uinputFix(const DoctorFacts& facts, const ShippedFiles& shipped)
{
    // The module's device is created by `modprobe`, which comes after the rule reload, so the
    // fresh device gets the rule's permissions. When the device already exists, a trigger
    // re-applies the rule to it instead.
    const DoctorFacts::SystemFiles& installed = facts.systemFiles;
    std::vector<std::string> commands;
    if (installed.uinputRule.empty())
        commands.push_back(
            installCommand(shipped.uinputRule, std::string(kRulesFolder).append(kUinputRuleFile)));
    // A boot-time modules-load entry is only needed when the module is not loaded and no entry of
    // the project's is installed.
    if (facts.uinput == DoctorFacts::Uinput::Missing && installed.modulesLoad.empty())
        commands.push_back(
            installCommand({"uinput"}, std::string(kModulesLoadFolder).append(kModulesLoadFile)));
    commands.emplace_back(kReloadRules);
    commands.emplace_back(facts.uinput == DoctorFacts::Uinput::Missing ? kLoadUinput : kTriggerUinput);
    return commands;
}

void checkUinput(const DoctorFacts& facts, const ShippedFiles& shipped, Report& report)
{
    const DoctorTexts& texts = report.texts();
    // Any state other than Writable takes one of two paths. It is Info when the session prefers
    // XTest and Fault when uinput is the preferred facility.
    if (facts.uinput == DoctorFacts::Uinput::Writable) {
        report.add(DoctorVerdict::Ok, std::string(texts.uinputWritable));
        return;
    }
    const std::string problem = facts.uinput == DoctorFacts::Uinput::Missing
        ? std::string(texts.uinputMissing)
        : fillPattern(texts.uinputDenied, {facts.uinputError});
    // Only a session whose keys go through uinput needs it (Wayland, the
    // console); an X11 session sends them with XTest.
    if (facts.hostInput.preferred != InjectionFacility::Uinput) {
        report.add(DoctorVerdict::Info, texts.uinputNotNeeded, {problem});
        return;
    }
    std::string text = withFix(fillPattern(texts.uinputNeeded, {problem}), uinputFix(facts, shipped), texts);
    // This mirrors the mouse check: the rule exists, yet the device is still not writable, so the
    // installed rule's path is named.
    if (facts.uinput == DoctorFacts::Uinput::NotWritable && !facts.systemFiles.uinputRule.empty())
        text += fillPattern(texts.ruleNeedsSeat, {facts.systemFiles.uinputRule});
    report.add(DoctorVerdict::Fault, std::move(text));
}

std::string_view sessionKind(const SessionEnvironment& session)
{
    // Wayland wins even when DISPLAY is also set (XWayland), so a Wayland desktop reports
    // "wayland" and never "x11".
    return session.wayland() ? "wayland" : session.anyDisplay() ? "x11" : "tty";
}

void checkSession(const DoctorFacts& facts, Report& report)
{
    const DoctorTexts& texts = report.texts();
    // The choice names the failed facilities and why; the line adds what
    // that means for the host actions.
    std::string text = fillPattern(texts.session, {sessionKind(facts.session), facts.hostInput.describe()});
    DoctorVerdict verdict = DoctorVerdict::Ok;
    // The verdict follows the choice's notice. No working facility is a Fault, and XTest on
    // Wayland is a Warning, because native Wayland applications get no keys.
    switch (facts.hostInput.notice) {
    case InjectionChoice::Notice::None:
        break;
    case InjectionChoice::Notice::CannotSendKeys:
        text += texts.hostKeysNowhere;
        verdict = DoctorVerdict::Fault;
        break;
    case InjectionChoice::Notice::X11Only:
        text += texts.hostKeysX11Only;
        verdict = DoctorVerdict::Warning;
        break;
    }
    report.add(verdict, std::move(text));
}

void checkBus(const DoctorFacts& facts, Report& report)
{
    const DoctorTexts& texts = report.texts();
    if (facts.bus.connected) {
        report.add(DoctorVerdict::Ok, std::string(texts.busConnected));
        return;
    }
    // A desktop without a session bus has no tray icons and no notices; a
    // console usually has none, and the window cannot run there anyway.
    const DoctorVerdict verdict = facts.session.anyDisplay() ? DoctorVerdict::Fault : DoctorVerdict::Warning;
    report.add(verdict, texts.busMissing, {facts.bus.error});
}

void checkTray(const DoctorFacts& facts, Report& report)
{
    const DoctorTexts& texts = report.texts();
    // Either tray kind counts: the bus watcher is checked first, then the X11 manager selection.
    // The line names whichever was found.
    if (facts.bus.trayWatcher) {
        report.add(DoctorVerdict::Ok, texts.trayPresent, {kTrayWatcherName});
        return;
    }
    if (facts.x11Tray.owned) {
        report.add(DoctorVerdict::Ok, texts.trayPresent, {facts.x11Tray.selection});
        return;
    }
    // Nothing could be asked, neither the bus nor an X display, so nothing is claimed either way.
    if (!facts.bus.connected && !facts.x11Tray.checked) {
        report.add(DoctorVerdict::Info, std::string(texts.trayUnknown));
        return;
    }
    std::string names;
    // Only the names actually looked for are listed; with both looked for, the watcher name, then
    // `alternativeJoiner`, then the selection, e.g. "_NET_SYSTEM_TRAY_S0".
    if (facts.bus.connected)
        names = kTrayWatcherName;
    if (facts.x11Tray.checked)
        names += (names.empty() ? "" : std::string(texts.alternativeJoiner)) + facts.x11Tray.selection;
    std::string text = fillPattern(texts.trayMissing, {names});
    if (facts.autostartOn)
        text += texts.trayNeededAtLogin;
    // Autostart shows the program only as a tray icon, so a missing tray is a Fault when autostart
    // is on and a Warning otherwise.
    report.add(facts.autostartOn ? DoctorVerdict::Fault : DoctorVerdict::Warning, std::move(text));
}

void checkNotifications(const DoctorFacts& facts, Report& report)
{
    const DoctorTexts& texts = report.texts();
    // Without a bus the notification server cannot be looked up, so the line is Info, not a
    // Warning.
    if (!facts.bus.connected)
        report.add(DoctorVerdict::Info, std::string(texts.notificationsUnknown));
    else if (facts.bus.notifications)
        report.add(DoctorVerdict::Ok, texts.notificationsPresent, {kNotificationsName});
    else
        report.add(DoctorVerdict::Warning, texts.notificationsMissing, {kNotificationsName});
}

void checkAutostart(const DoctorFacts& facts, Report& report)
{
    const DoctorTexts& texts = report.texts();
    // An empty autostart path means the location could not be worked out; every outcome of this
    // check is Info.
    if (facts.autostartFile.empty())
        report.add(DoctorVerdict::Info, std::string(texts.autostartUnknown));
    else if (facts.autostartOn)
        report.add(DoctorVerdict::Info, texts.autostartOn, {facts.autostartFile});
    else
        report.add(DoctorVerdict::Info, std::string(texts.autostartOff));
}

void checkProgram(const DoctorFacts& facts, Report& report)
{
    const DoctorTexts& texts = report.texts();
    // The bus name is checked before the single-instance lock, so a program visible on the bus is
    // reported that way even when it also holds the lock.
    if (facts.bus.program)
        report.add(DoctorVerdict::Info, texts.programOnBus, {kProgramBusName});
    else if (facts.instanceLockHeld)
        report.add(DoctorVerdict::Info, std::string(texts.programByLock));
    else
        report.add(DoctorVerdict::Info, std::string(texts.programNotRunning));
}

void checkFocus(const DoctorFacts& facts, Report& report)
{
    const DoctorTexts& texts = report.texts();
    // An empty backend means the focus backend was not looked at, and this check adds no line at
    // all.
    if (facts.focusBackend.empty())
        return;
    if (facts.focusBackend == "unsupported")
        report.add(DoctorVerdict::Info, std::string(texts.focusUnsupported));
    else
        report.add(DoctorVerdict::Info, texts.focusBackend, {facts.focusBackend});
}

} // namespace

std::string fillPattern(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string text;
    auto value = values.begin();
    std::size_t start = 0;
    // The loop stops when the pattern has no more "{}" or the values run out; the rest is copied
    // as it stands. For "a {} b {}" with {"x"} it gives "a x b {}", and surplus values are
    // ignored.
    for (std::size_t at = pattern.find("{}"); at != std::string_view::npos && value != values.end();
         at = pattern.find("{}", start)) {
        text.append(pattern.substr(start, at - start)).append(*value++);
        start = at + 2;
    }
    return text.append(pattern.substr(start));
}

std::string shellQuote(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text) {
        // Inside single quotes nothing is special except the quote itself. Each ' closes the
        // quoting, adds an escaped quote and reopens it, so "it's" becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

Diagnosis diagnose(const DoctorFacts& facts, const DoctorTexts& texts, const ShippedFiles& shipped)
{
    // The lines come out in this call order, which is the order the report prints them.
    Report report(texts);
    checkMouse(facts, shipped, report);
    checkUinput(facts, shipped, report);
    checkSession(facts, report);
    checkBus(facts, report);
    checkTray(facts, report);
    checkNotifications(facts, report);
    checkAutostart(facts, report);
    checkProgram(facts, report);
    checkFocus(facts, report);
    return report.finish();
}

} // namespace z3
