#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/math/Color.h"
#include "engine/platform/sdl/SdlEventRouter.h"
#include "engine/platform/sdl/WindowView.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// The window asked for is larger than the renderer can draw into: a player's mistake on the
// command line, not a fault of the machine.
class WindowTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a host asks of its window and its context.
struct GlWindowOptions {
    std::string title = "Cannonball Cove";
    int width = 540;
    int height = 960;
    // SDL_WINDOW_* flags beside SDL_WINDOW_OPENGL.
    std::uint32_t flags = 0;
    // OpenGL ES (WebGL in a browser) rather than the desktop's core profile.
    bool es = false;
    int majorVersion = 3;
    int minorVersion = 3;
    // Shown as soon as the context is made, while the first frame's programs compile; none
    // leaves the window as the system shows it.
    std::optional<Color> firstColour;
    // The start of the error when the window, or the context, cannot be made.
    std::string noWindow = "cannot open the window";
    std::string noContext = "cannot create an OpenGL 3.3 context";
};

// Owns what a host's frames are drawn with, from SDL's video system to Dear ImGui: SDL, the
// window, its GL context (current from construction on) and the ImGui context with its SDL side.
// A constructor that cannot make one of them frees what it made before it throws, and so does
// the destructor, in reverse order; anything made on the context after it (the renderers)
// must be gone first. SDL and ImGui keep process-wide state, so there is one per process.
class SdlGlWindow {
public:
    // Throws std::runtime_error when SDL's video, the window or the context cannot be made, and
    // WindowTooLarge when the window's drawable is larger than the context's textures.
    explicit SdlGlWindow(const GlWindowOptions& options);
    ~SdlGlWindow();
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    // The window's size in points now, beside the drawable's pixels and the game's rectangle
    // as the host sizes them.
    WindowView View(int drawableWidth, int drawableHeight, const PixelRect& game) const;
    // Gives an event to the debug windows first; says what of the input they want for themselves.
    SdlEventRouter::DebugCapture PassToDebugWindows(const SDL_Event& event);
    // Shows the frame drawn.
    void Swap();

private:
    void ThrowIfLargerThanTextures() const;
    void Free();

    bool sdl_ = false;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    bool imgui_ = false;
};

}  // namespace engine
