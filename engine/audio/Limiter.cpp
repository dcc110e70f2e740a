#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int sampleRate)
    : lookAhead_(std::max<std::size_t>(
          1, static_cast<std::size_t>(std::lround(kLookAheadSeconds * sampleRate)))),
      release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))),
      delay_(lookAhead_ + 1),
      held_(lookAhead_ + 1, 1.0f),
      heldSum_(static_cast<double>(lookAhead_ + 1)) {}

void Limiter::Process(float* stereo, std::size_t frames) {
    const std::size_t span = delay_.size();
    for (std::size_t i = 0; i < frames; ++i) {
        float* frame = stereo + 2 * i;
        const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
        // Not-a-number becomes silence rather than poisoning the gain.
        const bool usable = std::isfinite(peak);
        delay_[head_] = {usable ? frame[0] : 0.0f, usable ? frame[1] : 0.0f,
                         usable && peak > kCeiling ? kCeiling / peak : 1.0f};
        // The lowest need of the newest span of frames, averaged over the last span of such
        // holds: every hold in the average covers the frame leaving now, so none is above it.
        float hold = 1.0f;
        for (const Frame& ahead : delay_)
            hold = std::min(hold, ahead.needed);
        heldSum_ += static_cast<double>(hold) - held_[head_];
        held_[head_] = hold;
        head_ = (head_ + 1) % span;
        const Frame& out = delay_[head_];  // the oldest
        const float average = static_cast<float>(heldSum_ / static_cast<double>(span));
        gain_ = std::min({average, out.needed, gain_ + (1.0f - gain_) * release_});
        deepest_ = std::min(deepest_, gain_);
        // The clamp only catches float rounding at the ceiling itself.
        frame[0] = std::clamp(out.left * gain_, -kCeiling, kCeiling);
        frame[1] = std::clamp(out.right * gain_, -kCeiling, kCeiling);
    }
}

float Limiter::TakeDeepestGain() {
    const float deepest = deepest_;
    deepest_ = 1.0f;
    return deepest;
}

}  // namespace engine
