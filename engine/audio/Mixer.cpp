/*
 * Keeps a list of playing voices, each with its position in a shared clip and a fixed gain per
 * side. Start adds to the list; Render sums the next block of each voice, drops those that have
 * ended and limits the result.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Mixer::Mixer() : limiter_(AudioClip::kSampleRate) {
    // Start never exceeds this capacity, so adding a voice doesn't reallocate the list.
    voices_.reserve(kMaxVoices);
}

bool Mixer::Start(const OneShot& oneShot) {
    // Written as a negated comparison so that a NaN gain is refused too.
    if (!oneShot.clip || oneShot.clip->empty() || !(oneShot.gain > 0.0f) ||
        !std::isfinite(oneShot.gain) || voices_.size() >= kMaxVoices) {
        return false;
    }
    // Panning lowers the far side only, so a centred sound plays at its full gain.
    const float pan = std::isfinite(oneShot.pan) ? std::clamp(oneShot.pan, -1.0f, 1.0f) : 0.0f;
    // A pan of 0.5 gives the left side half the gain and leaves the right at full.
    voices_.push_back(Voice{oneShot.clip, 0, oneShot.gain * std::min(1.0f, 1.0f - pan),
                            oneShot.gain * std::min(1.0f, 1.0f + pan)});
    return true;
}

void Mixer::Render(float* stereo, std::size_t frames) {
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    for (Voice& voice : voices_) {
        // A lazy clip makes its samples here, on the rendering thread, if nothing has read them
        // before.
        const std::vector<float>& samples = voice.clip->samples();
        const std::size_t count = std::min(frames, samples.size() - voice.next);
        for (std::size_t i = 0; i < count; ++i) {
            const float sample = samples[voice.next + i];
            stereo[2 * i] += sample * voice.left;
            stereo[2 * i + 1] += sample * voice.right;
        }
        voice.next += count;
    }
    // Removing finished voices keeps next below the clip's size, so the subtraction above can't
    // wrap around in the next block.
    std::erase_if(voices_,
                  [](const Voice& voice) { return voice.next >= voice.clip->samples().size(); });
    // Runs even with no voices left, because the limiter still holds delayed frames that have to
    // come out.
    limiter_.Process(stereo, frames);
}

}  // namespace engine
