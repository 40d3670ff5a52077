/*
 * Holds z3ctl's command table and its entry point. runCtl picks a command by the first argument,
 * points the paths at the data folder when the command uses it, and hands the remaining arguments
 * to the command's run function. Help, a missing command and an unknown one all print the usage
 * built from the same table.
 */
#include "ApplyCommand.h"
#include "AutostartCommand.h"
#include "CtlCommand.h"
#include "DevicesCommand.h"
#include "DoctorCommand.h"
#include "ListenCommand.h"
#include "MouseCommands.h"
#include "RulesCommand.h"
#include "WatchCommand.h"
#include "core/device/MouseIds.h"

#include <array>
#include <cstdio>
#include <ostream>

namespace z3::ctl {

std::span<const CtlCommand> ctlCommands()
{
    // A static constexpr array, so the returned span stays valid for the whole program; its order
    // is the order of the usage lines.
    static constexpr std::array kCommands = {
        CtlCommand{"devices",
            "[--inject MODE]  list the mouse's collections (exit 0 usable, 2 absent, 4 unusable) and the "
            "host-input "
            "facility",
            runDevices},
        CtlCommand{"status",
            "[--json]  the mouse's state: connected, profile, DPI stage, LED, wheel, host input", runStatus,
            DataFolder::Used},
        CtlCommand{"profile", "1-5|next|prev  choose a profile and apply it", runProfile, DataFolder::Used},
        CtlCommand{"dpi", "1-4|next|prev  choose a DPI stage (next/prev: the mouse's DPI up/down buttons)",
            runDpi, DataFolder::Used},
        CtlCommand{"apply", "[1-5]  apply a profile (default: the current one) to the mouse", runApply,
            DataFolder::Used},
        CtlCommand{"show", "  show the running program's window", runShow},
        CtlCommand{"watch", "[--json]  print the state at every change until interrupted (for status bars)",
            runWatch, DataFolder::Used},
        CtlCommand{"notify", "on|off|status  desktop notices of profile and DPI changes", runNotify,
            DataFolder::Used},
        CtlCommand{"listen",
            "[--inject xtest|uinput|auto]  apply, then perform the host actions until SIGINT/SIGTERM",
            runListen, DataFolder::Used},
        CtlCommand{"autostart", "on|off|status  start the configurator in the tray at login", runAutostart},
        CtlCommand{"doctor",
            " check the mouse's access, uinput, the session, tray, notices and autostart (exit 0 "
            "all fine, 1 something to fix)",
            runDoctor},
        CtlCommand{"rules",
            "list|add APP N|remove APP|default N|stay|on|off  the profile each application gets when it has "
            "the "
            "focus",
            runRules, DataFolder::Used},
    };
    return kCommands;
}

namespace {

void printUsage(std::ostream& out)
{
    out << "usage: z3ctl <command> [arguments]\n";
    // Each line shows the command name followed by its usage text, which begins with the command's
    // arguments.
    for (const CtlCommand& command : ctlCommands())
        out << "  " << command.name << "  " << command.usage << '\n';
}

} // namespace

std::string noMouseText(const CtlContext& context)
{
    char ids[64];
    // Each id prints as four upper-case hex digits, and the 64-byte buffer holds the fixed text
    // with room to spare.
    std::snprintf(ids, sizeof ids, "vendor 0x%04X, product 0x%04X", mouse::kVendorId, mouse::kProductId);
    return "z3ctl: no Zerrat Z3 found: looked for a HID device with " + std::string(ids) + " among "
        + context.searchedPlaces + "; plug the mouse in (or start z3-virtual-mouse)";
}

int runCtl(CtlContext& context, std::span<const std::string> argv)
{
    if (argv.size() < 2 || argv[1] == "--help" || argv[1] == "-h" || argv[1] == "help") {
        // No command at all is a usage error printed on standard error; an explicit request for
        // help prints on standard output and exits kExitOk.
        printUsage(argv.size() < 2 ? context.err : context.out);
        return argv.size() < 2 ? kExitUsage : kExitOk;
    }
    for (const CtlCommand& command : ctlCommands()) {
        if (argv[1] != command.name)
            continue;
        // Only commands marked DataFolder::Used resolve the data folder, and only when the context
        // offers a resolver; all other commands keep the paths they were given.
        if (command.dataFolder == DataFolder::Used && context.resolveDataFolder)
            context.paths = context.resolveDataFolder();
        // argv.subspan(2) drops the program name and the command name, so `z3ctl apply 3` passes
        // just {"3"}.
        return command.run(context, argv.subspan(2));
    }
    context.err << "z3ctl: unknown command '" << argv[1] << "'\n";
    printUsage(context.err);
    return kExitUsage;
}

} // namespace z3::ctl
