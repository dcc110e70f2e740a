#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Keeps the peak of a stereo mix at or below full scale without clipping it. Each frame needs
// a gain that puts it on the ceiling (1 for frames within it); the limiter holds the lowest need
// over a short look-ahead and smooths that hold with a moving average of the same length, so
// the gain is flat across a peak, ramps down ahead of it rather than stepping, and is never
// above what any frame needs. After a peak the gain recovers smoothly. Quiet passages pass
// unchanged; the output lags the input by the look-ahead.
class Limiter {
public:
    static constexpr float kCeiling = 1.0f;
    static constexpr float kLookAheadSeconds = 0.002f;
    static constexpr float kReleaseSeconds = 0.08f;

    explicit Limiter(int sampleRate);

    // In place, over `frames` interleaved left-right frames.
    void Process(float* stereo, std::size_t frames);
    // The lowest gain applied since the last call: 1 when nothing needed limiting.
    float TakeDeepestGain();

private:
    struct Frame {
        float left = 0.0f, right = 0.0f;
        float needed = 1.0f;  // the gain that puts this frame on the ceiling, at most 1
    };

    std::size_t lookAhead_;
    float release_;
    // Rings of lookAhead_ + 1 entries: the frames on their way out, and the held needs that
    // the moving average spans.
    std::vector<Frame> delay_;
    std::vector<float> held_;
    std::size_t head_ = 0;
    double heldSum_;
    float gain_ = 1.0f;
    float deepest_ = 1.0f;
};

}  // namespace engine
