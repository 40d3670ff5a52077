#pragma once

#include "core/i18n/Language.h"

#include <string>
#include <string_view>

namespace z3 {

class FileSystem;

// The program folder and every file path formed from it. The folder is the
// running executable's path cut before its last separator; every file path
// is a folder plus a fixed tail, so the program finds its files wherever it
// is installed and never looks anywhere else.
//
// The user's files (config.ini, Macro.dat) live in the data folder: the
// program folder itself, unless the program was installed where the user
// cannot write (see DataDirectory.h); the installed defaults beside the
// program seed it.
class AppPaths {
public:
    static constexpr char kSeparator = '/';

    // Folder of an executable path; "" when the path has no separator.
    static std::string directoryOf(std::string_view executablePath);

    // Data folder = program folder.
    explicit AppPaths(std::string appDirectory)
        : m_appDirectory(std::move(appDirectory))
        , m_dataDirectory(m_appDirectory)
    { }

    AppPaths(std::string appDirectory, std::string dataDirectory)
        : m_appDirectory(std::move(appDirectory))
        , m_dataDirectory(std::move(dataDirectory))
    { }

    const std::string& appDirectory() const { return m_appDirectory; }
    // Where config.ini and Macro.dat live; file dialogs open here.
    const std::string& dataDirectory() const { return m_dataDirectory; }
    // The skin's pictures and layout files: "skins" unless chooseSkins()
    // picked the skin of another language.
    std::string skinsDirectory() const { return join(m_skinsFolder); }
    // Uses the skins folder of `language` when it holds the whole skin
    // (every file of skin_files::kAll), else the Chinese skin in "skins": a
    // partial skin would end the program at start-up, the Chinese one still
    // works with the texts of `language`. True when the language's own skin
    // is used.
    bool chooseSkins(Language language, const FileSystem& files);
    std::string configIni() const { return m_dataDirectory + kSeparator + "config.ini"; }
    std::string macroDat() const { return m_dataDirectory + kSeparator + "Macro.dat"; }
    // The program's own settings, apart from config.ini (ProgramSettings.h).
    std::string settingsIni() const { return m_dataDirectory + kSeparator + "settings.ini"; }
    // The defaults installed beside the program, copied into an empty data
    // folder.
    std::string installedConfigIni() const { return join("config.ini"); }
    std::string installedMacroDat() const { return join("Macro.dat"); }
    std::string defaultMacroDat() const { return join("skins/defMacro.dat"); }
    // A file inside the skins folder.
    std::string skinFile(std::string_view name) const;

private:
    std::string join(std::string_view tail) const;

    std::string m_appDirectory;
    std::string m_dataDirectory;
    std::string m_skinsFolder{skinsFolderName(Language::Chinese)};
};

} // namespace z3
