// A pointer for tests on wlroots compositors (sway), through the
// virtual-pointer protocol: without it a headless seat has no pointer at
// all. Usage: z3-wl-pointer WIDTH HEIGHT (the output's size in layout
// coordinates); then commands on stdin, one a line:
//   move X Y      the pointer to X,Y of the output
//   down | up     the left button (or "down right", "up right")
//   click         left press and release
//   dblclick      two clicks at once (a double click)
#include "wl_test_client.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <string.h>

struct pointer_state {
    struct zwlr_virtual_pointer_v1* pointer;
    uint32_t width, height;
};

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
    } else if (strcmp(argv[0], "click") == 0 || strcmp(argv[0], "dblclick") == 0) {
        for (int i = argv[0][0] == 'd' ? 2 : 1; i > 0; --i) {
            button(state, button_of(argc, argv), WL_POINTER_BUTTON_STATE_PRESSED);
            button(state, button_of(argc, argv), WL_POINTER_BUTTON_STATE_RELEASED);
        }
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
    struct wl_test_client client;
    if (wl_test_client_connect(&client, &zwlr_virtual_pointer_manager_v1_interface) != 0)
        return 1;
    state.pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(client.manager, client.seat);
    int status = wl_test_client_run(&client, &state, run);
    zwlr_virtual_pointer_v1_destroy(state.pointer);
    wl_test_client_disconnect(&client);
    return status;
}
