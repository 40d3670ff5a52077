// A pointer for tests on wlroots compositors (sway), through the
// virtual-pointer protocol: without it a headless seat has no pointer at
// all. Usage: z3-wl-pointer WIDTH HEIGHT (the output's size in layout
// coordinates); then commands on stdin, one a line:
//   move X Y      the pointer to X,Y of the output
//   down | up     the left button (or "down right", "up right")
//   click         left press and release
#include "wl_command_loop.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <linux/input-event-codes.h>

struct pointer_state {
    struct zwlr_virtual_pointer_manager_v1* manager;
    struct wl_seat* seat;
    struct zwlr_virtual_pointer_v1* pointer;
    uint32_t width, height;
};

static void on_global(
    void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    (void)version;
    struct pointer_state* state = data;
    if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        state->manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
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

static uint32_t button_of(int argc, char** argv)
{
    return argc > 1 && strcmp(argv[1], "right") == 0 ? BTN_RIGHT : BTN_LEFT;
}

static void button(struct pointer_state* state, uint32_t code, enum wl_pointer_button_state pressed)
{
    zwlr_virtual_pointer_v1_button(state->pointer, wl_now_ms(), code, pressed);
    zwlr_virtual_pointer_v1_frame(state->pointer);
}

static const char* run(void* data, int argc, char** argv)
{
    struct pointer_state* state = data;
    if (strcmp(argv[0], "move") == 0) {
        long x = argc == 3 ? wl_parse_number(argv[1]) : -1;
        long y = argc == 3 ? wl_parse_number(argv[2]) : -1;
        if (x < 0 || y < 0 || x >= (long)state->width || y >= (long)state->height)
            return "move X Y inside the output";
        zwlr_virtual_pointer_v1_motion_absolute(
            state->pointer, wl_now_ms(), (uint32_t)x, (uint32_t)y, state->width, state->height);
        zwlr_virtual_pointer_v1_frame(state->pointer);
    } else if (strcmp(argv[0], "down") == 0) {
        button(state, button_of(argc, argv), WL_POINTER_BUTTON_STATE_PRESSED);
    } else if (strcmp(argv[0], "up") == 0) {
        button(state, button_of(argc, argv), WL_POINTER_BUTTON_STATE_RELEASED);
    } else if (strcmp(argv[0], "click") == 0) {
        button(state, button_of(argc, argv), WL_POINTER_BUTTON_STATE_PRESSED);
        button(state, button_of(argc, argv), WL_POINTER_BUTTON_STATE_RELEASED);
    } else {
        return "unknown command";
    }
    return NULL;
}

int main(int argc, char** argv)
{
    struct pointer_state state = {0};
    long width = argc == 3 ? wl_parse_number(argv[1]) : -1;
    long height = argc == 3 ? wl_parse_number(argv[2]) : -1;
    if (width <= 0 || height <= 0) {
        fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    state.width = (uint32_t)width;
    state.height = (uint32_t)height;
    struct wl_display* display = wl_display_connect(NULL);
    if (display == NULL) {
        fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, &state);
    wl_display_roundtrip(display);
    if (state.manager == NULL) {
        fprintf(stderr, "the compositor has no virtual-pointer manager\n");
        return 1;
    }
    state.pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(state.manager, state.seat);
    wl_display_roundtrip(display);
    printf("ready\n");
    fflush(stdout);
    int status = wl_command_loop(display, &state, run);
    zwlr_virtual_pointer_v1_destroy(state.pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return status;
}
