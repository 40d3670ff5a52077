// Program entry: fix the program folder, make sure one copy runs per user,
// then bring the program up and run its window until it closes.
#include "Application.h"
#include "core/app/AppPaths.h"
#include "core/app/AutostartEntry.h"
#include "core/app/DataDirectory.h"
#include "core/text/UserTexts.h"
#include "platform/app/DataFolder.h"
#include "platform/app/ExecutablePath.h"
#include "platform/instance/SingleInstance.h"
#include "platform/posix/PosixFileSystem.h"
#include "ui/common/AppIdentity.h"
#include "ui/main/WindowProgramUi.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <string_view>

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

} // namespace

int main(int argc, char** argv)
{
    // --version answers before any lock, file or display is touched.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("zerrat-z3 %s\n", Z3_VERSION);
        return 0;
    }
    const std::string appDirectory = z3::AppPaths::directoryOf(z3::executablePath());

    // A second copy only asks the first to show itself, silently, and ends
    // before it opens any window or display connection.
    z3::SingleInstance instance(z3::kInstanceLockName);
    if (instance.role() == z3::SingleInstance::Role::Second) {
        instance.askFirstToRestore();
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(z3::kMainWindowTitle);
    // Every window of the program takes this icon.
    QApplication::setWindowIcon(z3::applicationIcon());
    // The window's close path decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    instance.startListening();

    // Installed where this user cannot write, the program keeps the user's
    // files in the user's configuration folder.
    z3::PosixFileSystem files;
    const z3::ResolvedPaths resolved = z3::resolveAppPaths(appDirectory, files);
    // --tray (the login autostart): resident in the tray, also while the
    // mouse is away.
    const bool inTray = startsInTray(app.arguments());
    z3::Application application(
        resolved.paths, inTray ? z3::Application::Residency::Tray : z3::Application::Residency::Window);
    if (!resolved.unwritableFolder.empty())
        z3::showFixedMessage(nullptr, z3::text::unwritableDataFolder(resolved.unwritableFolder));
    if (!application.start())
        return 0;
    QObject::connect(
        &instance, &z3::SingleInstance::restoreRequested, &application.window(), &z3::MainWindow::restore);
    reportFirstPaint(application.window());
    // --tray (the login autostart): straight into the tray, window hidden.
    application.showWindow(
        inTray ? z3::Application::WindowStart::InTray : z3::Application::WindowStart::Shown);
    return app.exec();
}
