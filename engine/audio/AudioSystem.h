#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Types.h"

namespace engine {

class World;

// One-shot sound for one world, reached as world.Service<AudioSystem>(). It starts with a
// NullAudioBackend, which records; the windowed host swaps in a sound device.
//
// A one-shot is placed relative to the scene's active AudioListener, gently, so everything
// stays audible at gameplay distances: full volume within kFullVolumeDistance, then fading
// as sqrt(kFullVolumeDistance / distance); panned by its sideways offset, at most kMaxPan
// (reached at kPanDistance to the side). Without a listener a one-shot plays centred at its
// volume; with a muted listener it does not play at all.
class AudioSystem {
public:
    static constexpr float kFullVolumeDistance = 40.0f;
    static constexpr float kPanDistance = 25.0f;
    static constexpr float kMaxPan = 0.5f;
    // Four times full volume is already louder than any cue needs; past it is a slip.
    static constexpr float kMaxVolume = 4.0f;

    explicit AudioSystem(World& world);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Fire and forget. Volumes above 1 are honoured (the mix is limited, not the cue) up to
    // kMaxVolume; below 0 or not a number is silence. A missing or empty clip is reported once
    // and skipped.
    void PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip, const Vector3& point,
                         float volume = 1.0f);

    // Silences what is still playing; later one-shots play as usual.
    void StopAll() { backend_->StopAll(); }

    AudioBackend& backend() { return *backend_; }
    // Null keeps the current backend.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

private:
    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    bool reportedEmptyClip_ = false;
};

}  // namespace engine
