/*
 * Lends a world its sound backend and vibrator for as long as the object lives. It keeps only a
 * reference, so the world must outlive it.
 */
#include "engine/platform/sdl/SdlWorldDevices.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/runtime/World.h"

namespace engine {

SdlWorldDevices::SdlWorldDevices(World& world, bool sound, std::unique_ptr<HapticsDevice> vibrator)
    : world_(world) {
    if (sound) {
        auto mixer = std::make_unique<SdlMixerBackend>(world.log());
        if (mixer->isOpen()) world.Service<AudioSystem>().SetBackend(std::move(mixer));
    }
    if (vibrator) world.platform().haptics().SetDevice(std::move(vibrator));
}

SdlWorldDevices::~SdlWorldDevices() {
    // Runs whatever the constructor lent, so a backend or device set in between goes too.
    world_.Service<AudioSystem>().SetBackend(nullptr);
    world_.platform().haptics().SetDevice(nullptr);
}

}  // namespace engine
