#pragma once

#include <string>
#include <vector>

namespace engine {

// A sound: mono samples in [-1, 1] at 44100 Hz, with a name for logs and tests. Immutable;
// the game shares clips as std::shared_ptr<const AudioClip>.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    // Samples outside [-1, 1] are clipped and samples that are not numbers become silence.
    AudioClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    // Seconds.
    float length() const {
        return static_cast<float>(samples_.size()) / static_cast<float>(kSampleRate);
    }

private:
    std::string name_;
    std::vector<float> samples_;
};

}  // namespace engine
