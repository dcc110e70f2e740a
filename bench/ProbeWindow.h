/* What the start-up probes beside the game share: the window and context the game's figures
 * were first taken with (540 x 960, OpenGL 3.3 core, double-buffered, a 24-bit depth buffer,
 * unpaced swaps), and frames timed as the game times its own. */
#ifndef COVE_BENCH_PROBE_WINDOW_H
#define COVE_BENCH_PROBE_WINDOW_H

#include <SDL.h>

enum { kProbeWidth = 540, kProbeHeight = 960 };

typedef struct {
    const char* name;
    SDL_Window* window;
    SDL_GLContext context;
} ProbeWindow;

double MonotonicSeconds(void);

/* Opens the window with its context current. Says why on stderr, under the probe's name, and
 * returns 0 when it cannot. */
int OpenProbeWindow(ProbeWindow* probe, const char* name);

/* Draws `frames` frames (at least one): the events drained, draw(user), the swap. The first is
 * reported on stderr in the game's words, timed from `start`; the mean cost of a frame and its
 * 90th and 99th percentiles are printed on stdout, as the game prints them. */
void RunProbeFrames(const ProbeWindow* probe, int frames, double start, void (*draw)(void* user),
                    void* user);

void CloseProbeWindow(ProbeWindow* probe);

#endif
