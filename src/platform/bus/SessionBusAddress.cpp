/*
 * Sets DBUS_SESSION_BUS_ADDRESS to "disabled:" only when it is unset or empty; a value already set
 * is never overwritten.
 */
#include "platform/bus/SessionBusAddress.h"

#include <cstdlib>

namespace z3::bus {

void refuseSessionBusAutolaunch()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address == nullptr || *address == '\0')
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

} // namespace z3::bus
