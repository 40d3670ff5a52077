// A tiny X11 client for the focus tests: one window with the WM_CLASS and
// title given, mapped, its id printed on stdout; it stays until killed.
// Usage: focus_window INSTANCE CLASS TITLE
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// only_if_exists is 0, so the atom is created if the server lacks it. XCB_NONE is returned only
// when no reply comes back.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply != nullptr ? reply->atom : XCB_NONE;
    std::free(reply);
    return result;
}

void setText(
    xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type, const std::string& text)
{
    // Format 8 sends bytes, and the length is text.size(), so no terminator is sent unless the
    // string contains one.
    xcb_change_property(
        c, XCB_PROP_MODE_REPLACE, w, property, type, 8, static_cast<uint32_t>(text.size()), text.data());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: focus_window INSTANCE CLASS TITLE\n");
        return 2;
    }
    // A null display name makes xcb use DISPLAY. A failed connect still returns an object, which
    // is why the error is checked rather than compared to null.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) {
        std::fprintf(stderr, "focus_window: no X server\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    const uint32_t values[] = {screen->white_pixel};
    // A 200×150 window at the origin of the first screen. XCB_CW_BACK_PIXEL matches the single
    // value, white.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 200, 150, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);

    // WM_CLASS is instance then class, each NUL-terminated. For "a" and "B" this string is
    // "a\0B\0", 4 bytes, and std::string keeps the embedded NULs.
    std::string wmClass = std::string(argv[1]) + '\0' + argv[2] + '\0';
    setText(c, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, wmClass);
    setText(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, argv[3]);
    // The title is set both as WM_NAME in STRING and as _NET_WM_NAME in UTF8_STRING, so readers of
    // either property find it.
    setText(c, w, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), argv[3]);
    const uint32_t pid = static_cast<uint32_t>(getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_map_window(c, w);
    xcb_flush(c);
    // The id is printed only after the requests are flushed, so a test that reads it can already
    // query the window.
    std::printf("%u\n", w);
    std::fflush(stdout);

    // The loop ends only when the connection breaks and the wait returns null; otherwise the
    // process runs until it is killed.
    while (xcb_generic_event_t* event = xcb_wait_for_event(c))
        std::free(event);
    xcb_disconnect(c);
    return 0;
}
