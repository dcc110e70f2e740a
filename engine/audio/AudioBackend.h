#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/math/Types.h"

namespace engine {

// One fire-and-forget playback, as the audio system hands it to a backend.
struct OneShot {
    std::shared_ptr<const AudioClip> clip;  // never null
    Vector3 point{0.0f};                    // where in the world it was played
    float volume = 1.0f;                    // as asked for, in [0, AudioSystem::kMaxVolume]
    float gain = 1.0f;  // what the mix gets: the volume faded by distance, above 1 for loud cues
    float pan = 0.0f;   // -1 all left, 0 centre, +1 all right
    double time = 0.0;  // game time of the play
    std::int64_t frame = 0;
};

// Where one-shots go: a recorder for tests and headless runs, or a sound device.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(const OneShot& oneShot) = 0;
    // Silences every sound still playing (the game went out of sight).
    virtual void StopAll() = 0;
};

}  // namespace engine
