/*
 * Holds samples that are either cleaned up at construction or rendered once on demand. Both routes
 * pass through Clipped, and the once flag decides whether rendering is still due.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::vector<float> Clipped(std::vector<float> samples) {
    for (float& sample : samples)
        sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    return samples;
}

}  // namespace

// The size is read before the vector is moved from because sampleCount_ is declared ahead of
// samples_.
AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), sampleCount_(samples.size()), samples_(Clipped(std::move(samples))) {
    // Uses up the flag, so that samples() doesn't replace the given samples with silence.
    std::call_once(made_, [] {});
}

AudioClip::AudioClip(std::string name, std::size_t sampleCount, Render render)
    : name_(std::move(name)), sampleCount_(sampleCount), render_(std::move(render)) {}

const std::vector<float>& AudioClip::samples() const {
    // Other threads wait here until the samples are complete. If the render throws, the flag stays
    // unset and the next read tries again.
    std::call_once(made_, [this] {
        std::vector<float> made = render_ ? render_() : std::vector<float>();
        made.resize(sampleCount_, 0.0f);
        samples_ = Clipped(std::move(made));
        // What the description held is not needed again.
        render_ = nullptr;
    });
    return samples_;
}

}  // namespace engine
