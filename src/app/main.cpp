// Program entry: fix the program folder, make sure one copy runs per user,
// then bring the program up and run its window until it closes.
#include "Application.h"
#include "core/app/AppPaths.h"
#include "core/app/AutostartEntry.h"
#include "core/app/DataDirectory.h"
#include "core/i18n/Language.h"
#include "core/settings/ProgramSettings.h"
#include "core/text/UserTexts.h"
#include "platform/app/DataFolder.h"
#include "platform/app/ExecutablePath.h"
#include "platform/bus/SessionBusAddress.h"
#include "platform/instance/SingleInstance.h"
#include "platform/posix/PosixFileSystem.h"
#include "ui/common/AccessibleMenu.h"
#include "ui/common/AppIdentity.h"
#include "ui/main/WindowProgramUi.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

bool startsInTray(const QStringList& arguments)
{
    return arguments.contains(QString::fromLatin1(z3::kTrayStartOption));
}

// Z3_REPORT_FIRST_PAINT=<launch time in ns since the epoch>: once the first
// paint is on the screen, "first paint: <ms> ms" goes to standard error
// (bench/window_launch.sh times launches with it).
void reportFirstPaint(z3::MainWindow& window)
{
    bool ok = false;
    const qint64 launchNs = qEnvironmentVariable("Z3_REPORT_FIRST_PAINT").toLongLong(&ok);
    if (!ok)
        return;
    QObject::connect(&window, &z3::MainWindow::firstPainted, &window, [launchNs] {
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        std::fprintf(stderr, "first paint: %.1f ms\n", static_cast<double>(now.count() - launchNs) / 1e6);
    });
}

constexpr std::string_view kLanguageOption = "--lang";
// sysexits.h's EX_USAGE: the command line was wrong.
constexpr int kUsageError = 64;

// The command line's language: `--lang zh|en` or `--lang=zh|en`. `bad` when
// the option is there without a known language.
struct LanguageOption {
    std::optional<z3::Language> language;
    bool bad = false;
};

LanguageOption languageOption(int argc, char** argv)
{
    LanguageOption option;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::optional<std::string_view> value;
        if (argument == kLanguageOption)
            value = i + 1 < argc ? std::string_view(argv[++i]) : std::string_view();
        else if (argument.starts_with(std::string(kLanguageOption) + "="))
            value = argument.substr(kLanguageOption.size() + 1);
        if (!value)
            continue;
        option.language = z3::parseLanguage(*value);
        option.bad = !option.language;
    }
    return option;
}

std::optional<std::string> environmentVariable(std::string_view name)
{
    const char* value = std::getenv(std::string(name).c_str());
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// Runs the program until its window closes; `restart` is set when the user
// chose another language in the tray menu. Everything that holds the
// single-instance lock or the display is gone when it returns.
int run(int argc, char** argv, const std::string& appDirectory, std::optional<z3::Language> commandLine,
    std::optional<z3::Language>& restart)
{
    // A second copy only asks the first to show itself, silently, and ends
    // before it opens any window or display connection.
    z3::SingleInstance instance(z3::kInstanceLockName);
    if (instance.role() == z3::SingleInstance::Role::Second) {
        instance.askFirstToRestore();
        return 0;
    }

    // Installed where this user cannot write, the program keeps the user's
    // files in the user's configuration folder.
    z3::PosixFileSystem files;
    z3::ResolvedPaths resolved = z3::resolveAppPaths(appDirectory, files);
    z3::ProgramSettings settings(files, resolved.paths.settingsIni());
    const z3::Language language
        = z3::chooseLanguage(commandLine, z3::storedLanguage(settings), environmentVariable);
    resolved.paths.chooseSkins(language, files);

    // No session bus named: none is launched for this process either.
    z3::bus::refuseSessionBusAutolaunch();
    // Open menus in the accessible tree: installed before the application
    // (whose interface is made as it starts) and after it (see there).
    z3::installAccessibleMenus();
    QApplication app(argc, argv);
    z3::installAccessibleMenus();
    QApplication::setApplicationName(z3::mainWindowTitle(language));
    // The window's close path decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    instance.startListening();

    // --tray (the login autostart): resident in the tray, also while the
    // mouse is away.
    const bool inTray = startsInTray(app.arguments());
    z3::Application application(resolved.paths, language,
        inTray ? z3::Application::Residency::Tray : z3::Application::Residency::Window);
    if (!resolved.unwritableFolder.empty())
        z3::showFixedMessage(
            nullptr, z3::text::unwritableDataFolder(language, resolved.unwritableFolder), language);
    if (!application.start())
        return 0;
    QObject::connect(
        &instance, &z3::SingleInstance::restoreRequested, &application.window(), &z3::MainWindow::restore);
    reportFirstPaint(application.window());
    // --tray (the login autostart): straight into the tray, window hidden.
    application.showWindow(
        inTray ? z3::Application::WindowStart::InTray : z3::Application::WindowStart::Shown);
    const int status = app.exec();
    restart = application.restartLanguage();
    return status;
}

// Starts the program again in `language`: the same arguments, the language
// option replaced. Returns only when the program could not be started.
void startAgain(int argc, char** argv, z3::Language language)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == kLanguageOption) {
            ++i;
            continue;
        }
        if (!argument.starts_with(std::string(kLanguageOption) + "="))
            arguments.emplace_back(argument);
    }
    arguments.emplace_back(kLanguageOption);
    arguments.emplace_back(z3::languageCode(language));
    const std::string program = z3::executablePath();
    std::vector<char*> pointers{const_cast<char*>(program.c_str())};
    for (auto& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    execv(program.c_str(), pointers.data());
    std::perror("zerrat-z3: cannot start again");
}

} // namespace

int main(int argc, char** argv)
{
    // --version answers before any lock, file or display is touched.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("zerrat-z3 %s\n", Z3_VERSION);
        return 0;
    }
    const LanguageOption option = languageOption(argc, argv);
    if (option.bad) {
        std::fprintf(stderr, "usage: zerrat-z3 [--tray] [--lang zh|en] [--version]\n");
        return kUsageError;
    }
    const std::string appDirectory = z3::AppPaths::directoryOf(z3::executablePath());
    std::optional<z3::Language> restart;
    const int status = run(argc, argv, appDirectory, option.language, restart);
    if (restart)
        startAgain(argc, argv, *restart);
    return status;
}
