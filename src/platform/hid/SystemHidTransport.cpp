#include "platform/hid/SystemHidTransport.h"

#include "core/device/CompositeHidTransport.h"
#include "platform/hid/HidrawTransport.h"
#include "platform/hid/VirtualHidTransport.h"
#include "platform/hid/VirtualMouseFolder.h"

namespace z3 {

std::unique_ptr<HidTransport> makeSystemHidTransport()
{
    std::vector<std::unique_ptr<HidTransport>> parts;
    // Put first so the composite searches the hidraw devices before the virtual mice.
    parts.push_back(std::make_unique<HidrawTransport>());
    parts.push_back(std::make_unique<VirtualHidTransport>(virtualmouse::rootPath()));
    return std::make_unique<CompositeHidTransport>(std::move(parts));
}

std::string systemHidSearchDescription()
{
    // Built from the same rootPath() that the transport uses, so messages name the folder actually
    // searched.
    return "the hidraw devices (/dev/hidraw*) and the virtual mice in " + virtualmouse::rootPath();
}

} // namespace z3
