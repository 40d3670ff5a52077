#include "ApplyCommand.h"
#include "AutostartCommand.h"
#include "CtlCommand.h"
#include "DevicesCommand.h"
#include "ListenCommand.h"
#include "RulesCommand.h"
#include "core/device/MouseIds.h"

#include <array>
#include <cstdio>
#include <ostream>

namespace z3::ctl {

std::span<const CtlCommand> ctlCommands()
{
    static constexpr std::array kCommands = {
        CtlCommand{"devices",
            "[--inject MODE]  list the mouse's collections (exit 0 usable, 2 absent, 4 unusable) and the "
            "host-input "
            "facility",
            runDevices},
        CtlCommand{"apply", "[1-5]  apply a profile (default: the current one) to the mouse", runApply,
            DataFolder::Used},
        CtlCommand{"listen",
            "[--inject xtest|uinput|auto]  apply, then perform the host actions until SIGINT/SIGTERM",
            runListen, DataFolder::Used},
        CtlCommand{"autostart", "on|off|status  start the configurator in the tray at login", runAutostart},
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
    for (const CtlCommand& command : ctlCommands())
        out << "  " << command.name << "  " << command.usage << '\n';
}

} // namespace

std::string noMouseText(const CtlContext& context)
{
    char ids[64];
    std::snprintf(ids, sizeof ids, "vendor 0x%04X, product 0x%04X", mouse::kVendorId, mouse::kProductId);
    return "z3ctl: no Zerrat Z3 found: looked for a HID device with " + std::string(ids) + " among "
        + context.searchedPlaces + "; plug the mouse in (or start z3-virtual-mouse)";
}

int runCtl(CtlContext& context, std::span<const std::string> argv)
{
    if (argv.size() < 2 || argv[1] == "--help" || argv[1] == "-h" || argv[1] == "help") {
        printUsage(argv.size() < 2 ? context.err : context.out);
        return argv.size() < 2 ? kExitFailure : kExitOk;
    }
    for (const CtlCommand& command : ctlCommands()) {
        if (argv[1] != command.name)
            continue;
        if (command.dataFolder == DataFolder::Used && context.resolveDataFolder)
            context.paths = context.resolveDataFolder();
        return command.run(context, argv.subspan(2));
    }
    context.err << "z3ctl: unknown command '" << argv[1] << "'\n";
    printUsage(context.err);
    return kExitFailure;
}

} // namespace z3::ctl
