#pragma once

#include "core/device/HidTransport.h"

#include <memory>
#include <string>

namespace z3 {

// The transport the program and z3ctl search: the kernel's hidraw devices
// first, then this user's virtual mice (VirtualMouseFolder.h).
std::unique_ptr<HidTransport> makeSystemHidTransport();

// Where that transport looks, for messages: "the hidraw devices
// (/dev/hidraw*) and the virtual mice in /tmp/z3-virtual-mouse-1000".
std::string systemHidSearchDescription();

} // namespace z3
