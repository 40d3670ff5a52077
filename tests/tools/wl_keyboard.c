// A keyboard for tests on wlroots compositors (sway), through the
// virtual-keyboard protocol, with the standard "us" keymap, so that a key
// sent by its evdev number arrives with that key's usual scan code and
// symbol. Usage: z3-wl-keyboard; then commands on stdin, one a line:
//   key CODE      press and release the key of evdev number CODE
//   down CODE | up CODE
#define _GNU_SOURCE // memfd_create
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wl_test_client.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

struct keyboard_state {
    struct zwp_virtual_keyboard_v1* keyboard;
    struct xkb_keymap* keymap;
    struct xkb_state* xkb; // the modifiers the keys sent so far hold
};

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
    struct wl_test_client client;
    if (wl_test_client_connect(&client, &zwp_virtual_keyboard_manager_v1_interface) != 0)
        return 1;
    state.keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(client.manager, client.seat);
    if (upload_keymap(&state) != 0) {
        fprintf(stderr, "could not build the us keymap\n");
        return 1;
    }
    int status = wl_test_client_run(&client, &state, run);
    zwp_virtual_keyboard_v1_destroy(state.keyboard);
    wl_test_client_disconnect(&client);
    xkb_state_unref(state.xkb);
    xkb_keymap_unref(state.keymap);
    return status;
}
