#pragma once

#include "core/app/AppPaths.h"

#include <string>
#include <vector>

namespace z3 {

class FileSystem;

// The name of the program's folder under the user's configuration folder.
inline constexpr char kUserConfigFolderName[] = "zerrat-z3";

// What the choice of the data folder looks at.
struct DataDirectoryFacts {
    std::string appDirectory;
    bool appDirectoryWritable = true; // may this user create files there?
    std::string xdgConfigHome;        // $XDG_CONFIG_HOME, "" when unset
    std::string home;                 // the user's home folder, "" when unknown
};

// The folder for config.ini and Macro.dat: the program folder while the user
// can write there (a build tree, an unpacked folder), otherwise
// $XDG_CONFIG_HOME/zerrat-z3, or $HOME/.config/zerrat-z3 when XDG_CONFIG_HOME
// is unset, empty or relative (which the XDG rules say to ignore). Without
// either, the program folder stays the data folder: reads still find the
// installed defaults, writes fail there and leave them intact.
std::string chooseDataDirectory(const DataDirectoryFacts& facts);

// Copies the installed defaults into a data folder that is not the program
// folder: config.ini from beside the program, Macro.dat from beside the
// program or else skins/defMacro.dat. A file the data folder already holds is
// never touched, nor is a default that is missing. Returns the paths that
// could not be written (empty on success).
std::vector<std::string> seedDataDirectory(FileSystem& files, const AppPaths& paths);

} // namespace z3
