#pragma once

#include <memory>

#include "engine/platform/HapticsDevice.h"

struct _SDL_Haptic;

namespace engine {

class Log;

// The first haptic device SDL knows (on phones, the vibrator), driven with simple rumble.
class SdlHaptics final : public HapticsDevice {
public:
    // Null when the platform has no device that can rumble; that is logged once, as info.
    static std::unique_ptr<SdlHaptics> Open(Log& log);
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Rumble(int milliseconds, float strength) override;

private:
    SdlHaptics(Log& log, _SDL_Haptic* haptic) : log_(log), haptic_(haptic) {}

    Log& log_;
    _SDL_Haptic* haptic_;
    bool reported_ = false;
};

}  // namespace engine
