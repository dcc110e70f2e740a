/*
 * Sorts SDL events into the few life events the engine acts on and picks out the fullscreen keys.
 * Both public functions judge one event by itself and keep no state, so a host can pass them
 * everything it polls. Window events go through a helper, as SDL puts their kind in a second
 * field.
 */
#include "engine/platform/sdl/SdlAppEvents.h"

#include <SDL.h>

namespace engine {

namespace {
std::optional<AppEvent> FromWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return AppEvent::FocusLost;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return AppEvent::FocusGained;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            return AppEvent::Hidden;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            return AppEvent::Shown;
        default:
            return std::nullopt;
    }
}
}  // namespace

std::optional<AppEvent> AppEventFromSdl(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            return FromWindowEvent(event.window);
        // SDL sends the will and the did event for one trip, so the same AppEvent can come out
        // twice.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            return AppEvent::EnteredBackground;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            return AppEvent::EnteredForeground;
        case SDL_APP_TERMINATING:
        case SDL_QUIT:
            return AppEvent::Closing;
        case SDL_KEYDOWN:
            if (event.key.repeat != 0) return std::nullopt;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                return AppEvent::BackPressed;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

bool IsFullscreenToggle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return false;
    SDL_Keycode key = event.key.keysym.sym;
    // KMOD_ALT covers the left and right keys, and the mask ignores other modifiers such as Caps
    // Lock.
    bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    return key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
}

}  // namespace engine
