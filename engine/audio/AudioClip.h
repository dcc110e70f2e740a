#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A sound: mono samples in [-1, 1] at 44100 Hz, with a name for logs and tests. Immutable;
// the game shares clips as std::shared_ptr<const AudioClip>.
//
// A clip may be made lazily: its length is known at once, its samples are made when first read,
// so a run that plays no sound (muted, headless, describing levels) never pays for them.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    using Render = std::function<std::vector<float>()>;

    // Samples outside [-1, 1] are clipped and samples that are not numbers become silence.
    AudioClip(std::string name, std::vector<float> samples);
    // `render` gives the samples on the first read, from whichever thread reads first; what it
    // gives is cut or padded with silence to `sampleCount`, and clipped as above.
    AudioClip(std::string name, std::size_t sampleCount, Render render);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const;
    // Neither makes the samples.
    std::size_t sampleCount() const { return sampleCount_; }
    bool empty() const { return sampleCount_ == 0; }
    // Seconds.
    float length() const {
        return static_cast<float>(sampleCount_) / static_cast<float>(kSampleRate);
    }

private:
    std::string name_;
    std::size_t sampleCount_;
    mutable std::once_flag made_;
    mutable Render render_;
    mutable std::vector<float> samples_;
};

}  // namespace engine
