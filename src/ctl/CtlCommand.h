#pragma once

#include "core/app/AppPaths.h"
#include "core/device/HidTransport.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace z3::ctl {

// Exit statuses shared by the commands.
enum ExitStatus : int {
    kExitOk = 0,
    kExitFailure = 1,          // an unexpected error
    kExitNoMouse = 2,          // discovery did not find the mouse
    kExitConfiguratorRuns = 3, // the configurator (or another listener) owns the mouse
    kExitMouseUnusable = 4,    // found, but a collection cannot be opened or a report was not sent
    kExitConfigNotSaved = 5,   // the mouse got the reports, config.ini could not be saved
    kExitUsage = 64,           // a bad command line (EX_USAGE)
};

// What a command gets: the program folder, the output streams and the HID
// transport (real and virtual devices; tests may pass another).
struct CtlContext {
    // The program folder; for a command that uses the data folder, the
    // data folder too, once resolved.
    AppPaths paths;
    std::ostream& out;
    std::ostream& err;
    std::function<std::unique_ptr<HidTransport>()> makeTransport;
    // Where discovery looks, for the message when it finds no mouse.
    std::string searchedPlaces;
    // Chooses the data folder (config.ini, Macro.dat), creating and seeding
    // it where the program is installed; only commands that use it call it,
    // so that a query writes nothing.
    std::function<AppPaths()> resolveDataFolder;
};

using CommandFunction = int (*)(CtlContext& context, std::span<const std::string> args);

enum class DataFolder { Unused, Used };

struct CtlCommand {
    std::string_view name;
    std::string_view usage; // arguments and one line of help
    CommandFunction run;
    DataFolder dataFolder = DataFolder::Unused;
};

// The message when discovery finds no mouse: what was looked for, where.
std::string noMouseText(const CtlContext& context);

// Every command, in the order `z3ctl --help` lists them (CommandTable.cpp).
std::span<const CtlCommand> ctlCommands();

// Runs `z3ctl <command> args...`; prints usage for no or an unknown command.
int runCtl(CtlContext& context, std::span<const std::string> argv);

} // namespace z3::ctl
