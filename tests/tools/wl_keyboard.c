// A keyboard for tests on wlroots compositors (sway), through the
// virtual-keyboard protocol, with the standard "us" keymap, so that a key
// sent by its evdev number arrives with that key's usual scan code and
// symbol. Usage: z3-wl-keyboard; then commands on stdin, one a line:
//   key CODE      press and release the key of evdev number CODE
//   down CODE | up CODE
#define _GNU_SOURCE // memfd_create
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wl_command_loop.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

struct keyboard_state {
    struct zwp_virtual_keyboard_manager_v1* manager;
    struct wl_seat* seat;
    struct zwp_virtual_keyboard_v1* keyboard;
    struct xkb_keymap* keymap;
    struct xkb_state* xkb; // the modifiers the keys sent so far hold
};

static void on_global(
    void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    (void)version;
    struct keyboard_state* state = data;
    if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        state->manager = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
    else if (strcmp(interface, wl_seat_interface.name) == 0 && state->seat == NULL)
        state->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
}
static void on_global_remove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}
static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};

// Uploads the "us" keymap through a memory file and keeps it, with a state
// that follows the keys sent, for the modifiers.
static int upload_keymap(struct keyboard_state* state)
{
    struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    struct xkb_rule_names names = {.rules = "evdev", .model = "pc105", .layout = "us"};
    state->keymap = context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : NULL;
    state->xkb = state->keymap ? xkb_state_new(state->keymap) : NULL;
    char* text = state->xkb ? xkb_keymap_get_as_string(state->keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : NULL;
    int status = -1;
    if (text != NULL) {
        size_t size = strlen(text) + 1;
        int fd = memfd_create("z3-keymap", MFD_CLOEXEC);
        if (fd >= 0 && write(fd, text, size) == (ssize_t)size) {
            zwp_virtual_keyboard_v1_keymap(
                state->keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, (uint32_t)size);
            status = 0;
        }
        if (fd >= 0)
            close(fd);
    }
    free(text);
    xkb_context_unref(context);
    return status;
}

// The key, then the modifiers it leaves held or locked, as a keyboard's
// driver reports them.
static void key(struct keyboard_state* state, long code, enum wl_keyboard_key_state pressed)
{
    zwp_virtual_keyboard_v1_key(state->keyboard, wl_now_ms(), (uint32_t)code, pressed);
    xkb_state_update_key(state->xkb, (xkb_keycode_t)code + 8,
        pressed == WL_KEYBOARD_KEY_STATE_PRESSED ? XKB_KEY_DOWN : XKB_KEY_UP);
    zwp_virtual_keyboard_v1_modifiers(state->keyboard,
        xkb_state_serialize_mods(state->xkb, XKB_STATE_MODS_DEPRESSED),
        xkb_state_serialize_mods(state->xkb, XKB_STATE_MODS_LATCHED),
        xkb_state_serialize_mods(state->xkb, XKB_STATE_MODS_LOCKED),
        xkb_state_serialize_layout(state->xkb, XKB_STATE_LAYOUT_EFFECTIVE));
}

static const char* run(void* data, int argc, char** argv)
{
    struct keyboard_state* state = data;
    long code = argc == 2 ? wl_parse_number(argv[1]) : -1;
    if (code < 0 || code > 255)
        return "a key's evdev number (0-255) expected";
    if (strcmp(argv[0], "key") == 0) {
        key(state, code, WL_KEYBOARD_KEY_STATE_PRESSED);
        key(state, code, WL_KEYBOARD_KEY_STATE_RELEASED);
    } else if (strcmp(argv[0], "down") == 0) {
        key(state, code, WL_KEYBOARD_KEY_STATE_PRESSED);
    } else if (strcmp(argv[0], "up") == 0) {
        key(state, code, WL_KEYBOARD_KEY_STATE_RELEASED);
    } else {
        return "unknown command";
    }
    return NULL;
}

int main(void)
{
    struct keyboard_state state = {0};
    struct wl_display* display = wl_display_connect(NULL);
    if (display == NULL) {
        fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, &state);
    wl_display_roundtrip(display);
    if (state.manager == NULL || state.seat == NULL) {
        fprintf(stderr, "the compositor has no virtual-keyboard manager or seat\n");
        return 1;
    }
    state.keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(state.manager, state.seat);
    if (upload_keymap(&state) != 0) {
        fprintf(stderr, "could not build the us keymap\n");
        return 1;
    }
    wl_display_roundtrip(display);
    printf("ready\n");
    fflush(stdout);
    int status = wl_command_loop(display, &state, run);
    zwp_virtual_keyboard_v1_destroy(state.keyboard);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    xkb_state_unref(state.xkb);
    xkb_keymap_unref(state.keymap);
    return status;
}
