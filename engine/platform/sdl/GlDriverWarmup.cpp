#include "engine/platform/sdl/GlDriverWarmup.h"

#include <dlfcn.h>

#include <cstdlib>

namespace engine {

namespace {

// Xlib and GLX are looked up rather than linked: SDL loads them itself, and a system without
// them still runs the game.
using XInitThreadsFunction = int (*)();
using XOpenDisplayFunction = void* (*)(const char*);
using XDefaultScreenFunction = int (*)(void*);
using XCloseDisplayFunction = int (*)(void*);
using GlxQueryExtensionsStringFunction = const char* (*)(void*, int);

template <typename Function>
Function Find(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

}  // namespace

GlDriverWarmup::GlDriverWarmup() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return;
    x11_ = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    glx_ = x11_ ? dlopen("libGL.so.1", RTLD_NOW | RTLD_GLOBAL) : nullptr;
    auto initThreads = Find<XInitThreadsFunction>(x11_, "XInitThreads");
    auto open = Find<XOpenDisplayFunction>(x11_, "XOpenDisplay");
    auto screen = Find<XDefaultScreenFunction>(x11_, "XDefaultScreen");
    auto query = Find<GlxQueryExtensionsStringFunction>(glx_, "glXQueryExtensionsString");
    if (!glx_ || !initThreads || !open || !screen || !query) return;
    // Two threads are about to use Xlib: it must know before either does.
    initThreads();
    thread_ = std::thread([this, open, screen, query] {
        display_ = open(nullptr);
        // GLX's first question about a screen loads and starts its driver.
        if (display_) query(display_, screen(display_));
    });
}

GlDriverWarmup::~GlDriverWarmup() {
    Finish();
}

void GlDriverWarmup::Finish() {
    if (thread_.joinable()) thread_.join();
    if (display_) Find<XCloseDisplayFunction>(x11_, "XCloseDisplay")(display_);
    display_ = nullptr;
    if (glx_) dlclose(glx_);
    if (x11_) dlclose(x11_);
    glx_ = nullptr;
    x11_ = nullptr;
}

}  // namespace engine
