#pragma once

#include <memory>

#include "engine/platform/HapticsDevice.h"

namespace engine {

class World;

// The devices an SDL host lends its world for a run: SDL_mixer's sound and the vibrator the
// host found. The world has its own back (the silent backend, logged vibration) when this goes,
// which must be before SDL closes.
class SdlWorldDevices {
public:
    // Without `sound`, or when no sound device opens, the world keeps its silent backend; a
    // null `vibrator` leaves vibration logged.
    SdlWorldDevices(World& world, bool sound, std::unique_ptr<HapticsDevice> vibrator);
    ~SdlWorldDevices();
    SdlWorldDevices(const SdlWorldDevices&) = delete;
    SdlWorldDevices& operator=(const SdlWorldDevices&) = delete;

private:
    World& world_;
};

}  // namespace engine
