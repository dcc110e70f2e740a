#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"

namespace engine {

// Mixes one-shots into stereo at the clips' rate: each voice at its gain (above 1 too) and pan,
// summed, then through a Limiter, so loud cues stay louder than the rest while the mix never
// passes full scale. A voice ends with its clip; at kMaxVoices further one-shots are dropped.
// Not thread-safe: a backend that mixes on a device thread guards it.
class Mixer {
public:
    static constexpr std::size_t kMaxVoices = 256;

    Mixer();

    // False when the one-shot was dropped (no clip, silent, or every voice busy).
    bool Start(const OneShot& oneShot);
    // Fills `frames` interleaved left-right frames.
    void Render(float* stereo, std::size_t frames);
    std::size_t voices() const { return voices_.size(); }
    // The lowest limiter gain since the last call: 1 when the mix never needed limiting.
    float TakeDeepestGain() { return limiter_.TakeDeepestGain(); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::size_t next = 0;
        float left = 1.0f, right = 1.0f;
    };

    std::vector<Voice> voices_;
    Limiter limiter_;
};

}  // namespace engine
