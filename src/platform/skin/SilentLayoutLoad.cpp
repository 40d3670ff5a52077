/*
 * Builds the program's skin reader on the POSIX file system with a silent UI, reads the layouts
 * and the warning's layout into one SkinLayouts and returns it.
 */
#include "platform/skin/SilentLayoutLoad.h"

#include "core/app/ProgramUi.h"
#include "core/skin/SkinLoader.h"
#include "core/skin/SkinRowReader.h"
#include "platform/posix/PosixFileSystem.h"

namespace z3 {

SkinLayouts loadLayoutsSilently(const std::string& skinsDirectory)
{
    SilentProgramUi silent;
    PosixFileSystem files;
    SkinRowReader reader(files, silent);
    SkinLayouts layouts;
    SkinLoader loader(reader, skinsDirectory);
    loader.loadLayouts(layouts);
    loader.loadWarningLayout(layouts.warning);
    return layouts;
}

} // namespace z3
