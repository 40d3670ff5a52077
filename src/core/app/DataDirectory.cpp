#include "core/app/DataDirectory.h"

#include "core/io/FileSystem.h"

namespace z3 {
namespace {

// Generous for an INI file of profiles or twelve macros; a larger default is
// not one the build wrote.
constexpr size_t kMaxDefaultBytes = 4 * 1024 * 1024;

std::string userFolder(const std::string& configHome)
{
    return configHome + AppPaths::kSeparator + kUserConfigFolderName;
}

// Copies the first existing source to `target` unless `target` exists.
// False when the copy was needed and could not be written.
bool seedFile(FileSystem& files, const std::string& target, std::initializer_list<std::string> sources)
{
    if (files.readFile(target, kMaxDefaultBytes).status != FileSystem::ReadStatus::Missing)
        return true;
    for (const std::string& source : sources) {
        const auto read = files.readFile(source, kMaxDefaultBytes);
        if (read.status == FileSystem::ReadStatus::Ok)
            return files.writeFileAtomically(target, read.bytes);
    }
    return true;
}

} // namespace

std::string chooseDataDirectory(const DataDirectoryFacts& facts)
{
    if (facts.appDirectoryWritable)
        return facts.appDirectory;
    if (!facts.xdgConfigHome.empty() && facts.xdgConfigHome.front() == AppPaths::kSeparator)
        return userFolder(facts.xdgConfigHome);
    if (!facts.home.empty())
        return userFolder(facts.home + AppPaths::kSeparator + ".config");
    return facts.appDirectory;
}

std::vector<std::string> seedDataDirectory(FileSystem& files, const AppPaths& paths)
{
    std::vector<std::string> failed;
    if (paths.dataDirectory() == paths.appDirectory())
        return failed;
    if (!seedFile(files, paths.configIni(), {paths.installedConfigIni()}))
        failed.push_back(paths.configIni());
    if (!seedFile(files, paths.macroDat(), {paths.installedMacroDat(), paths.defaultMacroDat()}))
        failed.push_back(paths.macroDat());
    return failed;
}

} // namespace z3
