#pragma once

#include "core/app/AppPaths.h"

#include <string>

namespace z3 {

class FileSystem;

struct ResolvedPaths {
    AppPaths paths;
    // The data folder when it cannot be created or written (the user is to
    // be told), else "".
    std::string unwritableFolder;
};

// The program's paths for this user: the data folder chosen by
// chooseDataDirectory from the program folder's writability and the XDG
// environment, created (mode 0700) and seeded from the installed defaults
// when it is not the program folder. A data folder that cannot be created
// leaves the program folder in its place, so the installed defaults are
// still read. Call before any file is read.
ResolvedPaths resolveAppPaths(const std::string& appDirectory, FileSystem& files);

} // namespace z3
