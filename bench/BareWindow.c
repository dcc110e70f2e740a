/* The floor of a first frame on this machine: an SDL2 window with an OpenGL 3.3 core context,
 * asked for as the game asks for its own, cleared and shown. scripts/bench times it beside the
 * game. With --frames N it clears and shows N frames and prints their mean cost, as the game
 * does; the first frame is reported on stderr in the game's words. */
#include <SDL.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

typedef void (*ClearColorFunction)(float, float, float, float);
typedef void (*ClearFunction)(unsigned int);

#define GL_COLOR_BUFFER_BIT 0x00004000u
#define GL_DEPTH_BUFFER_BIT 0x00000100u

static double MonotonicSeconds(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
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
    if (frames < 1) frames = 1;

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : NULL;
    if (!context) {
        fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    ClearColorFunction clearColor = (ClearColorFunction)SDL_GL_GetProcAddress("glClearColor");
    ClearFunction clear = (ClearFunction)SDL_GL_GetProcAddress("glClear");
    /* The display may fix the interval; either way the frames below are not paced. */
    SDL_GL_SetSwapInterval(0);

    double spent = 0.0;
    for (int frame = 0; frame < frames; ++frame) {
        const double frameStart = MonotonicSeconds();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        clearColor(0.1f, 0.3f, 0.5f, 1.0f);
        clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        const double frameEnd = MonotonicSeconds();
        spent += frameEnd - frameStart;
        if (frame == 0) {
            fprintf(stderr,
                    "first frame shown: %.1f ms after start, at %.6f s on the monotonic clock\n",
                    (frameEnd - start) * 1000.0, frameEnd);
        }
    }
    printf("frames %d, mean %.3f ms\n", frames, spent * 1000.0 / frames);

    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
