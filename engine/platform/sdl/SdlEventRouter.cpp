/*
 * Sorts each SDL event into at most three outlets of the world: its AppLife, its key input and its
 * pointer. Route takes the app's life first, then keys, and hands what remains to RoutePointer,
 * which reduces mouse and touch to one pointer. That choice rests on two fields kept between
 * events, whether a finger is down and which one, so events must arrive in the order SDL queued
 * them.
 */
#include "engine/platform/sdl/SdlEventRouter.h"

#include <SDL.h>

#include <optional>

#include "engine/platform/sdl/SdlAppEvents.h"
#include "engine/runtime/World.h"

namespace engine {

void SdlEventRouter::Route(const SDL_Event& event, const WindowView& view, DebugCapture debug,
                           World& world) {
    if (std::optional<AppEvent> life = AppEventFromSdl(event)) {
        // Escape typed into a debug window is the window's.
        bool debugKey = *life == AppEvent::BackPressed && debug.keyboard;
        if (!debugKey) world.appLife().Notify(*life);
    }
    // A key press ends here whether or not it was used; Escape has already been reported above as
    // a back press.
    if (event.type == SDL_KEYDOWN) {
        // Keys typed into a debug tool's text field are not the game's.
        if (!event.key.repeat && !debug.keyboard &&
            event.key.keysym.scancode == SDL_SCANCODE_GRAVE) {
            world.input().KeyPressed(Key::Backquote);
        }
        return;
    }
    RoutePointer(event, view, debug.mouse, world);
}

void SdlEventRouter::RoutePointer(const SDL_Event& event, const WindowView& view,
                                  bool debugWantsMouse, World& world) {
    // Fingers come in shares of the window's size.
    auto fingerPoint = [&] {
        // A touch at x 0.5 in a window 540 wide becomes 270, the same units as the mouse's
        // positions.
        return view.ScreenPoint(event.tfinger.x * static_cast<float>(view.windowWidth),
                                event.tfinger.y * static_cast<float>(view.windowHeight));
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            if (fingerDown_) break;  // a finger is the pointer until it lifts
            // Only the press is withheld: a release still passes, so a drag begun in the game ends
            // even over a debug window.
            if (debugWantsMouse && event.type == SDL_MOUSEBUTTONDOWN) break;
            Pointer(event.type == SDL_MOUSEBUTTONDOWN, event.type == SDL_MOUSEBUTTONUP,
                    view.ScreenPoint(static_cast<float>(event.button.x),
                                     static_cast<float>(event.button.y)),
                    world);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
            Pointer(false, false,
                    view.ScreenPoint(static_cast<float>(event.motion.x),
                                     static_cast<float>(event.motion.y)),
                    world);
            break;
        case SDL_FINGERDOWN:
            if (fingerDown_) break;  // later fingers are not the pointer
            fingerDown_ = true;
            primaryFinger_ = event.tfinger.fingerId;
            Pointer(true, false, fingerPoint(), world);
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // A second finger still down when the first lifts does not take over; the pointer
            // waits for a new touch.
            if (!fingerDown_ || event.tfinger.fingerId != primaryFinger_) break;
            if (event.type == SDL_FINGERUP) fingerDown_ = false;
            Pointer(false, event.type == SDL_FINGERUP, fingerPoint(), world);
            break;
        default:
            break;
    }
}

void SdlEventRouter::Pointer(bool pressed, bool released, Vector2 screenPosition,
                             World& world) const {
    // Tested last, after the finger's state is updated, so switching the pointer back on mid-touch
    // finds that state right.
    if (!pointerEnabled_) return;
    Input& input = world.input();
    if (pressed) {
        input.PointerPressed(screenPosition);
    } else if (released) {
        input.PointerReleased(screenPosition);
    } else {
        input.PointerMoved(screenPosition);
    }
}

}  // namespace engine
