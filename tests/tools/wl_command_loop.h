// Shared by the Wayland input test clients: reads one command a line from
// stdin, runs it, waits until the compositor has handled it and answers
// "ok" or "error: ..." on stdout, so a test knows when its input took
// effect.
#pragma once

#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

// Milliseconds on one clock, as the input protocols' timestamps want.
static inline uint32_t wl_now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint32_t)(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

// A non-negative decimal below 1 << 20, or -1.
static inline long wl_parse_number(const char* text)
{
    if (text == NULL || *text == '\0')
        return -1;
    char* end = NULL;
    long value = strtol(text, &end, 10);
    if (*end != '\0' || value < 0 || value >= (1L << 20))
        return -1;
    return value;
}

// RUN gets the words of one line (at most 4) and returns NULL or an error.
typedef const char* (*wl_command_fn)(void* state, int argc, char** argv);

static inline int wl_command_loop(struct wl_display* display, void* state, wl_command_fn run)
{
    char line[256];
    while (fgets(line, sizeof line, stdin) != NULL) {
        if (strchr(line, '\n') == NULL && !feof(stdin)) {
            int c;
            while ((c = getchar()) != EOF && c != '\n') { }
            printf("error: line too long\n");
            fflush(stdout);
            continue;
        }
        char* argv[4] = {0};
        int argc = 0;
        for (char* word = strtok(line, " \t\r\n"); word != NULL && argc < 4; word = strtok(NULL, " \t\r\n"))
            argv[argc++] = word;
        if (argc == 0)
            continue;
        const char* error = run(state, argc, argv);
        if (wl_display_roundtrip(display) < 0) {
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
