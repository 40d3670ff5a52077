#include "platform/doctor/X11TrayProbe.h"

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace z3 {

// Asks the X server, over a short-lived xcb connection, whether the tray selection of the default
// screen has an owner. Every early return leaves checked false.
DoctorFacts::X11Tray probeX11Tray(const std::string& display)
{
    DoctorFacts::X11Tray tray;
    if (display.empty())
        return tray;
    int screen = 0;
    // xcb_connect reports failure through xcb_connection_has_error, not a null pointer; the
    // deleter closes the connection on every return.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(display.c_str(), &screen), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0)
        return tray;
    // Screen 0 gives _NET_SYSTEM_TRAY_S0; the name is kept even when a later step fails.
    tray.selection = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
    const xcb_intern_atom_cookie_t atomCookie = xcb_intern_atom(
        connection.get(), 0, static_cast<uint16_t>(tray.selection.size()), tray.selection.c_str());
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection.get(), atomCookie, nullptr);
    if (atom == nullptr)
        return tray;
    const xcb_get_selection_owner_cookie_t ownerCookie
        = xcb_get_selection_owner(connection.get(), atom->atom);
    // xcb replies are allocated by the library and freed by the caller with free.
    std::free(atom);
    xcb_get_selection_owner_reply_t* owner
        = xcb_get_selection_owner_reply(connection.get(), ownerCookie, nullptr);
    if (owner == nullptr)
        return tray;
    tray.checked = true;
    tray.owned = owner->owner != XCB_NONE;
    std::free(owner);
    return tray;
}

} // namespace z3
