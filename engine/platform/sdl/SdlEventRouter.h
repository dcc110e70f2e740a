#pragma once

#include "engine/platform/sdl/WindowView.h"

union SDL_Event;

namespace engine {

class World;

// The one rule by which a host's SDL events reach its world, whatever the platform:
// - the pointer is the first finger down until it lifts (later fingers are not it, and the mouse
//   is ignored meanwhile), else the left mouse button; a press the debug windows took is theirs;
// - the app's life (focus, visibility, the back key, closing) goes to the world's AppLife, except
//   a back key (Escape) typed into a debug window;
// - the backquote key, which opens the testers' console, unless typed into a debug window.
// Window housekeeping (resizing, fullscreen, quitting the loop) stays with each host.
class SdlEventRouter {
public:
    // What Dear ImGui's debug windows want of the input this frame.
    struct DebugCapture {
        bool mouse = false;
        bool keyboard = false;
    };

    void Route(const SDL_Event& event, const WindowView& view, DebugCapture debug, World& world);

    // Off, the window's mouse and touches do not reach the world, so a driver that plays through
    // the world's pointer is not disturbed; fingers are still followed.
    void SetPointerEnabled(bool enabled) { pointerEnabled_ = enabled; }

private:
    void RoutePointer(const SDL_Event& event, const WindowView& view, bool debugWantsMouse,
                      World& world);
    void Pointer(bool pressed, bool released, Vector2 screenPosition, World& world) const;

    long long primaryFinger_ = -1;
    bool fingerDown_ = false;
    bool pointerEnabled_ = true;
};

}  // namespace engine
