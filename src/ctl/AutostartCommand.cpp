/*
 * Implements `z3ctl autostart`. It resolves the autostart file from XDG_CONFIG_HOME and HOME, then
 * writes an entry that starts zerrat-z3 from the program folder, removes that entry, or reports
 * whether it exists.
 */
#include "AutostartCommand.h"

#include "core/app/AutostartEntry.h"
#include "platform/posix/PosixFileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <system_error>

namespace z3::ctl {
namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable becomes the empty string, which autostartFilePath receives like any other
    // value.
    return value != nullptr ? value : "";
}

int usage(CtlContext& context)
{
    context.err << "usage: z3ctl autostart on|off|status\n";
    return kExitUsage;
}

int turnOn(CtlContext& context, const std::string& file)
{
    const std::string program = context.paths.appDirectory() + "/zerrat-z3";
    const auto entry = autostartEntry(program);
    if (!entry) {
        context.err << "z3ctl: the program's path cannot be written into an autostart entry: " << program
                    << '\n';
        return kExitFailure;
    }
    std::error_code error;
    // The parent folder is created first, and its error is kept so the message can name it. A
    // folder that already exists gives no error.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
    PosixFileSystem files;
    if (error || !files.writeFileAtomically(file, *entry)) {
        context.err << "z3ctl: cannot write " << file << (error ? ": " + error.message() : std::string())
                    << '\n';
        return kExitFailure;
    }
    context.out << "on " << file << '\n';
    return kExitOk;
}

int turnOff(CtlContext& context, const std::string& file)
{
    std::error_code error;
    // std::filesystem::remove sets no error for a file that does not exist, so turning off an
    // absent entry still prints "off" and exits kExitOk.
    std::filesystem::remove(file, error);
    if (error) {
        context.err << "z3ctl: cannot remove " << file << ": " << error.message() << '\n';
        return kExitFailure;
    }
    context.out << "off\n";
    return kExitOk;
}

} // namespace

int runAutostart(CtlContext& context, std::span<const std::string> args)
{
    if (args.size() != 1)
        return usage(context);
    const std::string file = autostartFilePath(environment("XDG_CONFIG_HOME"), environment("HOME"));
    if (file.empty()) {
        context.err << "z3ctl: neither XDG_CONFIG_HOME nor HOME is set\n";
        return kExitFailure;
    }
    if (args[0] == "on")
        return turnOn(context, file);
    if (args[0] == "off")
        return turnOff(context, file);
    if (args[0] == "status") {
        std::error_code error;
        // An error from exists, such as a folder that cannot be read, is reported as off.
        if (std::filesystem::exists(file, error))
            context.out << "on " << file << '\n';
        else
            context.out << "off\n";
        return kExitOk;
    }
    return usage(context);
}

} // namespace z3::ctl
