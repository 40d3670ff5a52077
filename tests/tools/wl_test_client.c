/*
 * Connects to the compositor, then binds the seat and one protocol manager in a single registry
 * roundtrip. It then runs a command loop on stdin: each line's requests are sent, and a roundtrip
 * follows before the answer. So "ok" or "error: ..." only appears once the compositor has handled
 * what the line sent. The binding record carries the client and the wanted interface into the
 * registry callback, and only while connect runs. wl_now_ms and wl_parse_number serve command
 * handlers for timestamps and argument checks.
 */
#include "wl_test_client.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Lives on connect's stack; the registry listener points at it only until the registry is
   destroyed after the roundtrip. */
struct binding {
    struct wl_test_client* client;
    const struct wl_interface* manager_interface;
};

static void on_global(
    void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    (void)version;
    struct binding* binding = data;
    /* Only the first global of each kind is bound, because a later one (a second seat, say) finds
       the field already set; both are bound at version 1 whatever version is advertised. */
    if (strcmp(interface, binding->manager_interface->name) == 0 && binding->client->manager == NULL)
        binding->client->manager = wl_registry_bind(registry, name, binding->manager_interface, 1);
    else if (strcmp(interface, wl_seat_interface.name) == 0 && binding->client->seat == NULL)
        binding->client->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
}
/* A removed global is ignored, so a proxy already bound stays in use. */
static void on_global_remove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}
static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};

int wl_test_client_connect(struct wl_test_client* client, const struct wl_interface* manager_interface)
{
    memset(client, 0, sizeof *client);
    client->display = wl_display_connect(NULL);
    if (client->display == NULL) {
        fprintf(stderr, "no Wayland display\n");
        return -1;
    }
    struct binding binding = {client, manager_interface};
    struct wl_registry* registry = wl_display_get_registry(client->display);
    wl_registry_add_listener(registry, &registry_listener, &binding);
    /* One roundtrip delivers every global advertised at connect time, so both lookups are settled
       when it returns. */
    wl_display_roundtrip(client->display);
    /* The listener data points into this stack frame; destroying the registry here keeps later
       global events from reaching it. */
    wl_registry_destroy(registry);
    if (client->manager == NULL || client->seat == NULL) {
        fprintf(stderr, "the compositor has no %s or no seat\n", manager_interface->name);
        return -1;
    }
    return 0;
}

int wl_test_client_sync(struct wl_test_client* client)
{
    return wl_display_roundtrip(client->display) < 0 ? -1 : 0;
}

int wl_test_client_run(struct wl_test_client* client, void* state, wl_command_fn run)
{
    /* This first sync makes "ready" mean the binds of manager and seat have reached the
       compositor. */
    if (wl_test_client_sync(client) < 0) {
        fprintf(stderr, "compositor connection lost\n");
        return 1;
    }
    printf("ready\n");
    fflush(stdout);
    char line[256];
    while (fgets(line, sizeof line, stdin) != NULL) {
        /* A line without its newline that is not the end of stdin was cut at 255 bytes; the rest
           up to the newline is read and dropped, so it is not taken as a second command. */
        if (strchr(line, '\n') == NULL && !feof(stdin)) {
            int c;
            while ((c = getchar()) != EOF && c != '\n') { }
            printf("error: line too long\n");
            fflush(stdout);
            continue;
        }
        char* argv[4] = {0};
        int argc = 0;
        /* Words past the fourth are dropped: "move 1 2 3 4" reaches the handler with argc 4. */
        for (char* word = strtok(line, " \t\r\n"); word != NULL && argc < 4; word = strtok(NULL, " \t\r\n"))
            argv[argc++] = word;
        if (argc == 0)
            continue;
        const char* error = run(state, argc, argv);
        /* The sync happens even when run returned an error, so every answer follows the
           compositor's handling of whatever run sent. */
        if (wl_test_client_sync(client) < 0) {
            fprintf(stderr, "compositor connection lost\n");
            return 1;
        }
        if (error != NULL)
            printf("error: %s\n", error);
        else
            printf("ok\n");
        fflush(stdout);
    }
    return 0;
}

void wl_test_client_disconnect(struct wl_test_client* client)
{
    if (client->display == NULL)
        return;
    /* Waits for requests still queued, such as a destroy sent just before, to be handled before
       closing. */
    wl_display_roundtrip(client->display);
    wl_display_disconnect(client->display);
    client->display = NULL;
}

uint32_t wl_now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    /* The value wraps modulo 2^32, about every 49.7 days of clock time. */
    return (uint32_t)(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

long wl_parse_number(const char* text)
{
    if (text == NULL || *text == '\0')
        return -1;
    char* end = NULL;
    long value = strtol(text, &end, 10);
    /* Rejects trailing text ("12x"), negatives and anything from 1 << 20 (1048576) up; a strtol
       overflow to LONG_MAX fails the bound too, while " 5" and "+5" pass because strtol takes
       leading blanks and a sign. */
    if (*end != '\0' || value < 0 || value >= (1L << 20))
        return -1;
    return value;
}
