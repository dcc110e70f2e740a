#pragma once

#include <optional>

#include "engine/runtime/AppLife.h"

union SDL_Event;

namespace engine {

// The application's life in SDL's events: window focus, minimising and hiding, a phone's trips
// to the background, the back key (Escape, or the phone's back button, once per press) and the
// end of the run. None for every other event.
std::optional<AppEvent> AppEventFromSdl(const SDL_Event& event);

// F11 and Alt+Enter, the desktop's fullscreen keys (a held key's repeats do not count).
bool IsFullscreenToggle(const SDL_Event& event);

}  // namespace engine
