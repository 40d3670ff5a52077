/*
 * Chooses this user's data folder and makes it ready. resolveAppPaths gathers facts (program
 * folder writability, XDG_CONFIG_HOME, the home folder) and lets chooseDataDirectory pick. It then
 * creates and seeds the folder. Every failure still returns usable paths and names the folder in
 * unwritableFolder.
 */
#include "platform/app/DataFolder.h"

#include "core/app/DataDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace z3 {
namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string homeFolder()
{
    // HOME wins over the password entry; "" means neither gave one.
    if (std::string home = environment("HOME"); !home.empty())
        return home;
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

// mkdir -p; the folders made are this user's only.
bool makeFolders(const std::string& path)
{
    // Starting at index 1 keeps a leading slash from giving an empty prefix. /a/b/c tries /a,
    // /a/b, then /a/b/c, the last when find returns npos. EEXIST is accepted, so the final stat
    // checks that a directory, not a file, is there.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    struct stat st { };
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

ResolvedPaths resolveAppPaths(const std::string& appDirectory, FileSystem& files)
{
    DataDirectoryFacts facts;
    facts.appDirectory = appDirectory;
    facts.appDirectoryWritable = !appDirectory.empty() && access(appDirectory.c_str(), W_OK) == 0;
    facts.xdgConfigHome = environment("XDG_CONFIG_HOME");
    facts.home = homeFolder();
    const std::string data = chooseDataDirectory(facts);
    // The program folder needs no creating or seeding; it is reported only when not writable.
    if (data == appDirectory)
        return {AppPaths(appDirectory), facts.appDirectoryWritable ? "" : data};

    if (!makeFolders(data))
        return {AppPaths(appDirectory), data};
    ResolvedPaths resolved{AppPaths(appDirectory, data), ""};
    // A non-empty seeding result or no write access marks the folder for the warning, but its
    // paths are still used.
    if (access(data.c_str(), W_OK) != 0 || !seedDataDirectory(files, resolved.paths).empty())
        resolved.unwritableFolder = data;
    return resolved;
}

} // namespace z3
