// Shared by the Wayland input test clients (the virtual pointer and
// keyboard): the connection with its seat and the protocol's manager, and
// the command loop that reads one command a line from stdin, runs it, waits
// until the compositor has handled it and answers "ok" or "error: ..." on
// stdout, so a test knows when its input took effect.
#pragma once

#include <stdint.h>
#include <wayland-client.h>

struct wl_test_client {
    struct wl_display* display;
    struct wl_seat* seat;
    void* manager; // the global of the client's protocol, version 1
};

// Connects to the compositor of WAYLAND_DISPLAY and binds its first seat and
// the global of MANAGER_INTERFACE. Prints why on stderr and returns -1 when
// there is no compositor, seat or such global.
int wl_test_client_connect(struct wl_test_client* client, const struct wl_interface* manager_interface);

// Waits until the compositor has handled every request sent so far; -1 when
// the connection is lost.
int wl_test_client_sync(struct wl_test_client* client);

// RUN gets the words of one line (at most 4) and returns NULL or an error.
typedef const char* (*wl_command_fn)(void* state, int argc, char** argv);

// Says "ready", then runs the commands of stdin until it ends. Returns the
// program's exit status.
int wl_test_client_run(struct wl_test_client* client, void* state, wl_command_fn run);

// Waits for the last requests and disconnects.
void wl_test_client_disconnect(struct wl_test_client* client);

// Milliseconds on one clock, as the input protocols' timestamps want.
uint32_t wl_now_ms(void);

// A non-negative decimal below 1 << 20, or -1.
long wl_parse_number(const char* text);
