#include "platform/skin/SilentLayoutLoad.h"

#include "core/skin/SkinLoader.h"
#include "core/skin/SkinMessages.h"
#include "core/skin/SkinRowReader.h"
#include "platform/posix/PosixFileSystem.h"

namespace z3 {

SkinLayouts loadLayoutsSilently(const std::string& skinsDirectory)
{
    struct Quiet final : SkinMessageSink {
        void showMessage(std::string_view) override { }
        void closeProgram() override { }
    } sink;
    PosixFileSystem files;
    SkinRowReader reader(files, sink);
    SkinLayouts layouts;
    SkinLoader(reader, sink, skinsDirectory).loadLayouts(layouts);
    return layouts;
}

} // namespace z3
