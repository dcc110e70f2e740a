/*
 * Opens an SDL window with an OpenGL context, times a run of frames drawn through a callback and
 * prints their costs. OpenProbeWindow fills the ProbeWindow, RunProbeFrames swaps that window's
 * buffers and CloseProbeWindow releases what was opened, so they are called in that order. Frame
 * costs come from the monotonic clock, and the caller's start time must come from MonotonicSeconds
 * too for the first-frame figure to make sense.
 */
#include "ProbeWindow.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

double MonotonicSeconds(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

int OpenProbeWindow(ProbeWindow* probe, const char* name) {
    /* Only the pointer is kept, so the string must outlive the probe. */
    probe->name = name;
    /* Cleared before anything can fail, so CloseProbeWindow can tell from the null fields which
       handles were made. */
    probe->window = NULL;
    probe->context = NULL;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fprintf(stderr, "%s: %s\n", name, SDL_GetError());
        return 0;
    }
    /* SDL reads these attributes when it creates the window and the context, so they have to be
       set before both. */
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    probe->window =
        SDL_CreateWindow(name, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kProbeWidth,
                         kProbeHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    probe->context = probe->window ? SDL_GL_CreateContext(probe->window) : NULL;
    if (!probe->context) {
        fprintf(stderr, "%s: %s\n", name, SDL_GetError());
        CloseProbeWindow(probe);
        return 0;
    }
    /* The display may fix the interval; either way the frames are not paced. */
    SDL_GL_SetSwapInterval(0);
    return 1;
}

static int CompareDoubles(const void* a, const void* b) {
    const double x = *(const double*)a;
    const double y = *(const double*)b;
    /* Gives 1, 0 or -1. A difference cast to int would turn 0.4 ms against 0.1 ms into 0, a false
       tie. */
    return (x > y) - (x < y);
}

/* Nearest rank, as the game reports its percentiles; `sorted` holds `count` costs. */
static double Percentile(const double* sorted, int count, double share) {
    /* For 10 costs a share of 0.90 gives rank 9, index 8, and 0.99 gives ceil(9.9) = 10, the
       largest cost. */
    int rank = (int)ceil(share * count);
    return sorted[(rank < 1 ? 1 : rank) - 1];
}

void RunProbeFrames(const ProbeWindow* probe, int frames, double start, void (*draw)(void* user),
                    void* user) {
    if (frames < 1) frames = 1;
    double* costs = malloc(sizeof(double) * (size_t)frames);
    if (!costs) {
        fprintf(stderr, "%s: out of memory\n", probe->name);
        return;
    }
    double spent = 0.0;
    for (int frame = 0; frame < frames; ++frame) {
        const double frameStart = MonotonicSeconds();
        SDL_Event event;
        /* Events are thrown away, a quit request included, so the run goes through all its frames. */
        while (SDL_PollEvent(&event)) {
        }
        draw(user);
        SDL_GL_SwapWindow(probe->window);
        const double frameEnd = MonotonicSeconds();
        costs[frame] = (frameEnd - frameStart) * 1000.0;
        spent += frameEnd - frameStart;
        if (frame == 0) {
            fprintf(stderr,
                    "first frame shown: %.1f ms after start, at %.6f s on the monotonic clock\n",
                    (frameEnd - start) * 1000.0, frameEnd);
        }
    }
    const double mean = spent * 1000.0 / frames;
    qsort(costs, (size_t)frames, sizeof(double), CompareDoubles);
    printf("frames %d, mean %.3f ms (%.0f fps), p90 %.3f ms, p99 %.3f ms\n", frames, mean,
           mean > 0.0 ? 1000.0 / mean : 0.0, Percentile(costs, frames, 0.90),
           Percentile(costs, frames, 0.99));
    free(costs);
}

/* The context goes before the window it was made for. Clearing both fields lets a second call skip
   the deletes. */
void CloseProbeWindow(ProbeWindow* probe) {
    if (probe->context) SDL_GL_DeleteContext(probe->context);
    if (probe->window) SDL_DestroyWindow(probe->window);
    probe->context = NULL;
    probe->window = NULL;
    SDL_Quit();
}
