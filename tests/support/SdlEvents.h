#pragma once

// SDL events made by hand, as a window or a phone would send them to the host.
#include <SDL.h>

namespace testing_support {

inline SDL_Event WindowEvent(Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    return event;
}

inline SDL_Event Plain(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

inline SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
}

// A key by its place on the keyboard as well as its character, as SDL sends both.
inline SDL_Event KeyAt(SDL_Scancode place, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event = Key(key, KMOD_NONE, repeat);
    event.key.keysym.scancode = place;
    return event;
}

// A mouse button pressed or released at a point of the window (in points from its top-left).
inline SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                             Uint32 mouse = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = mouse;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

inline SDL_Event MouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// A finger at a point given as shares of the window's width and height, as SDL gives it.
inline SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

}  // namespace testing_support
