#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
// How a frequency (or a filter cutoff) moves from its start to its end value.
enum class Glide { Linear, Exponential };
enum class FilterKind { None, LowPass, HighPass };

// Attack, decay and release in seconds; sustain as a level (0 to 1). The envelope rises from
// silence over the attack, falls to the sustain level over the decay, holds, and falls back
// to silence over the release, which ends with the layer. Attack and release last at least
// 1 ms, so no layer starts or stops with a click.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.08f;
};

// One voice of a sound: a tone that may sweep, or noise, through an optional filter.
struct SynthLayer {
    Waveform waveform = Waveform::Sine;
    // Hz; the tone sweeps from startHz to endHz over the layer. Noise ignores both.
    float startHz = 440.0f;
    float endHz = 440.0f;
    Glide glide = Glide::Exponential;
    // Seconds from the start of the clip, and the layer's length.
    float start = 0.0f;
    float duration = 0.2f;
    float gain = 1.0f;
    Envelope envelope;
    // A gentle two-pole filter whose cutoff sweeps like the frequency (always exponentially).
    FilterKind filter = FilterKind::None;
    float cutoffStartHz = 2000.0f;
    float cutoffEndHz = 2000.0f;
};

// A short description of a clip: its layers, mixed, then scaled so the loudest sample reaches
// `peak` (0 leaves the mix as it is).
struct SynthSound {
    std::string name;
    std::vector<SynthLayer> layers;
    float peak = 0.9f;
};

// Builds the game's clips in code. Deterministic: the same seed and sound give the same
// samples, and each sound's noise depends only on the seed and the sound's name, so the order
// the clips are made in changes nothing.
class Synth {
public:
    // Layers are cut at this length, whatever the description says.
    static constexpr float kMaxSeconds = 10.0f;

    explicit Synth(std::uint32_t seed = 1) : seed_(seed) {}

    std::shared_ptr<const AudioClip> Render(const SynthSound& sound) const;

private:
    std::uint32_t seed_;
};

}  // namespace engine
