/*
 * Builds every path by joining the program folder, a '/' and a tail. chooseSkins() picks the skins
 * folder once, by checking that every skin file of the language exists, and skinFile() then
 * resolves names in whichever folder it kept (the Chinese one until it is called).
 */
#include "core/app/AppPaths.h"

#include "core/io/FileSystem.h"
#include "core/skin/SkinFiles.h"

#include <algorithm>

namespace z3 {

std::string AppPaths::directoryOf(std::string_view executablePath)
{
    // The last separator splits folder from file name: "/opt/z3/bin/z3" gives "/opt/z3/bin", and a
    // bare "z3" gives "".
    const auto cut = executablePath.rfind(kSeparator);
    if (cut == std::string_view::npos)
        return {};
    return std::string(executablePath.substr(0, cut));
}

std::string AppPaths::join(std::string_view tail) const
{
    std::string path = m_appDirectory;
    path += kSeparator;
    path += tail;
    return path;
}

std::string AppPaths::skinFile(std::string_view name) const
{
    return join(m_skinsFolder + kSeparator + std::string(name));
}

bool AppPaths::chooseSkins(Language language, const FileSystem& files)
{
    const std::string folder(skinsFolderName(language));
    // Presence only: a limit of 0 bytes reads no picture (a larger file
    // reports TooLarge, which still means it is there).
    const auto present = [&](std::string_view name) {
        const auto status = files.readFile(join(folder + kSeparator + std::string(name)), 0).status;
        return status == FileSystem::ReadStatus::Ok || status == FileSystem::ReadStatus::TooLarge;
    };
    const bool whole = std::all_of(skin_files::kAll.begin(), skin_files::kAll.end(), present);
    m_skinsFolder = whole ? folder : std::string(skinsFolderName(Language::Chinese));
    return whole;
}

} // namespace z3
