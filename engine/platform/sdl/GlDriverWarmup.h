#pragma once

#include <thread>

namespace engine {

// Loads the system's OpenGL driver on a thread of its own while the main thread starts the video
// system, so the window's context later finds the driver, and the compiler a software renderer
// brings, loaded and set up. On X11 it opens a display connection of its own and asks GLX about
// it, which is what loads them; the driver stays loaded while that connection is open, so
// Finish, once the window's context exists, closes it. Without X11 or GLX it does nothing.
class GlDriverWarmup {
public:
    GlDriverWarmup();
    ~GlDriverWarmup();
    GlDriverWarmup(const GlDriverWarmup&) = delete;
    GlDriverWarmup& operator=(const GlDriverWarmup&) = delete;

    // Waits for the thread and closes its connection. Later calls do nothing.
    void Finish();

private:
    void* x11_ = nullptr;
    void* glx_ = nullptr;
    void* display_ = nullptr;
    std::thread thread_;
};

}  // namespace engine
