// z3ctl: a headless front end on the same core as the configurator.
#include "CtlCommand.h"
#include "platform/app/DataFolder.h"
#include "platform/app/ExecutablePath.h"
#include "platform/hid/SystemHidTransport.h"
#include "platform/posix/PosixFileSystem.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    // --version answers before the configuration folder is looked for.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "z3ctl " << Z3_VERSION << '\n';
        return 0;
    }
    const std::string appDirectory = z3::AppPaths::directoryOf(z3::executablePath());
    z3::PosixFileSystem files;
    z3::ctl::CtlContext context{z3::AppPaths(appDirectory), std::cout, std::cerr,
        [] { return z3::makeSystemHidTransport(); }, z3::systemHidSearchDescription(),
        // The same config.ini as the configurator: beside the program, or in
        // the user's configuration folder for an installed copy.
        [&files, &appDirectory] {
            const z3::ResolvedPaths resolved = z3::resolveAppPaths(appDirectory, files);
            if (!resolved.unwritableFolder.empty())
                std::cerr << "z3ctl: cannot write to " << resolved.unwritableFolder
                          << "; changes will not be saved\n";
            return resolved.paths;
        }};
    // No Qt application object: no command runs an event loop (`listen`
    // waits for its stop signals and rediscovery with sigtimedwait).
    const std::vector<std::string> args(argv, argv + argc);
    return z3::ctl::runCtl(context, args);
}
