/* The floor of a first frame on this machine: an SDL2 window with an OpenGL 3.3 core context
 * (see ProbeWindow.h), cleared and shown. scripts/bench times it beside the game. With
 * --frames N it clears and shows N frames and prints their mean cost, as the game does; the
 * first frame is reported on stderr in the game's words. */
#include <SDL.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ProbeWindow.h"

typedef void (*ClearColorFunction)(float, float, float, float);
typedef void (*ClearFunction)(unsigned int);

#define GL_COLOR_BUFFER_BIT 0x00004000u
#define GL_DEPTH_BUFFER_BIT 0x00000100u

typedef struct {
    ClearColorFunction clearColor;
    ClearFunction clear;
} Clear;

static void DrawClear(void* user) {
    const Clear* gl = user;
    gl->clearColor(0.1f, 0.3f, 0.5f, 1.0f);
    gl->clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

int main(int argc, char** argv) {
    const double start = MonotonicSeconds();
    int frames = 1;
    if (argc == 3 && strcmp(argv[1], "--frames") == 0) {
        frames = atoi(argv[2]);
    } else if (argc != 1) {
        fprintf(stderr, "usage: bare_window [--frames N]\n");
        return 2;
    }
    ProbeWindow probe;
    if (!OpenProbeWindow(&probe, "bare_window")) return 1;
    Clear gl = {(ClearColorFunction)SDL_GL_GetProcAddress("glClearColor"),
                (ClearFunction)SDL_GL_GetProcAddress("glClear")};
    RunProbeFrames(&probe, frames, start, DrawClear, &gl);
    CloseProbeWindow(&probe);
    return 0;
}
