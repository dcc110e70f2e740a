/*
 * Opens the first haptic device that can play a simple rumble and holds it, along with SDL's
 * haptic subsystem, until the object is destroyed.
 */
#include "engine/platform/sdl/SdlHaptics.h"

#include <SDL.h>

#include <string>

#include "engine/runtime/Log.h"

namespace engine {

std::unique_ptr<SdlHaptics> SdlHaptics::Open(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) < 0) {
        log.Info(std::string("no vibration: ") + SDL_GetError());
        return nullptr;
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            log.Info(std::string("vibration through ") + SDL_HapticName(i));
            return std::unique_ptr<SdlHaptics>(new SdlHaptics(log, haptic));
        }
        // Not usable for rumble: closed here, since only the device handed to the new object is
        // closed by its destructor.
        SDL_HapticClose(haptic);
    }
    log.Info("no vibration: this device has no haptic motor");
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

SdlHaptics::~SdlHaptics() {
    SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Rumble(int milliseconds, float strength) {
    if (SDL_HapticRumblePlay(haptic_, strength, static_cast<Uint32>(milliseconds)) < 0 &&
        !reported_) {
        // Only the first failure is logged, so a motor that keeps failing does not fill the log.
        reported_ = true;
        log_.Warning(std::string("vibration failed: ") + SDL_GetError());
    }
}

}  // namespace engine
