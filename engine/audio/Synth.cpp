#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/runtime/Random.h"

namespace engine {

namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kShortestEdge = 0.001f;  // seconds of attack or release that cannot click
constexpr float kHighestHz = kRate * 0.45f;

// A value moving from `from` to `to` over `steps` samples, in equal steps or, for an
// exponential glide between positive values, in equal ratios (as pitch is heard).
class Ramp {
public:
    Ramp(float from, float to, std::size_t steps, Glide glide)
        : value_(from), exponential_(glide == Glide::Exponential && from > 0.0f && to > 0.0f) {
        const double count = static_cast<double>(std::max<std::size_t>(steps, 1));
        step_ = exponential_ ? std::pow(static_cast<double>(to) / from, 1.0 / count)
                             : (static_cast<double>(to) - from) / count;
    }

    float value() const { return static_cast<float>(value_); }
    void Advance() { value_ = exponential_ ? value_ * step_ : value_ + step_; }

private:
    double value_;
    double step_;
    bool exponential_;
};

float Oscillate(Waveform waveform, float phase) {
    switch (waveform) {
        case Waveform::Sine:
            return std::sin(2.0f * kPi * phase);
        case Waveform::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Waveform::Triangle:  // starts at 0 rising, like the sine
            return 1.0f - 4.0f * std::fabs(Repeat(phase + 0.25f, 1.0f) - 0.5f);
        case Waveform::Saw:  // starts at 0 rising
            return 2.0f * Repeat(phase + 0.5f, 1.0f) - 1.0f;
        case Waveform::Noise:
            break;
    }
    return 0.0f;
}

// The envelope's edges, fitted into a layer of `length` seconds.
struct Edges {
    float attack, decay, sustain, release, length;

    Edges(const Envelope& envelope, float layerLength)
        : attack(std::max(envelope.attack, kShortestEdge)),
          decay(std::max(envelope.decay, 0.0f)),
          sustain(Clamp01(envelope.sustain)),
          release(std::max(envelope.release, kShortestEdge)),
          length(layerLength) {
        const float total = attack + decay + release;
        if (total > length) {
            const float shrink = length / total;
            attack *= shrink;
            decay *= shrink;
            release *= shrink;
        }
    }

    float LevelAt(float t) const {
        if (t < attack) return t / attack;
        if (t < attack + decay) return 1.0f + (sustain - 1.0f) * (t - attack) / decay;
        const float releaseStart = length - release;
        if (t < releaseStart) return sustain;
        return std::max(sustain * (length - t) / release, 0.0f);
    }
};

// Two one-pole sections: soft enough to colour noise without ringing. The cutoff is taken up
// every kControlSamples samples, far faster than a sweep can be heard.
class Filter {
public:
    static constexpr std::size_t kControlSamples = 16;

    Filter(FilterKind kind, const Ramp& cutoff) : kind_(kind), cutoff_(cutoff) {}

    float Process(float input) {
        if (sinceControl_++ % kControlSamples == 0) {
            alpha_ = 1.0f -
                     std::exp(-2.0f * kPi * std::clamp(cutoff_.value(), 10.0f, kHighestHz) / kRate);
        }
        cutoff_.Advance();
        first_ += alpha_ * (input - first_);
        second_ += alpha_ * (first_ - second_);
        return kind_ == FilterKind::LowPass ? second_ : input - second_;
    }

private:
    FilterKind kind_;
    Ramp cutoff_;
    std::size_t sinceControl_ = 0;
    float alpha_ = 0.0f;
    float first_ = 0.0f;
    float second_ = 0.0f;
};

std::uint32_t LayerSeed(std::uint32_t seed, const std::string& name, std::size_t layer) {
    std::uint32_t hash = 2166136261u ^ seed;  // FNV-1a over the name
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash ^ (static_cast<std::uint32_t>(layer) * 0x9E3779B9u);
}

std::size_t SampleIndex(float seconds) {
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * kRate));
}

void RenderLayer(const SynthLayer& layer, float start, float duration, std::uint32_t seed,
                 std::vector<float>& mix) {
    const std::size_t offset = SampleIndex(start);
    const std::size_t count = std::min(SampleIndex(duration), mix.size() - offset);
    if (count < 2) return;
    const float last = static_cast<float>(count - 1);
    const Edges envelope(layer.envelope, last / kRate);
    const float gain = std::isfinite(layer.gain) ? layer.gain : 0.0f;
    Random noise(seed);
    Ramp pitch(layer.startHz, layer.endHz, count - 1, layer.glide);
    Filter filter(layer.filter,
                  Ramp(layer.cutoffStartHz, layer.cutoffEndHz, count - 1, Glide::Exponential));
    float phase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        float sample;
        if (layer.waveform == Waveform::Noise) {
            sample = noise.Range(-1.0f, 1.0f);
        } else {
            sample = Oscillate(layer.waveform, phase);
            phase = Repeat(phase + std::clamp(pitch.value(), 1.0f, kHighestHz) / kRate, 1.0f);
            pitch.Advance();
        }
        if (layer.filter != FilterKind::None) sample = filter.Process(sample);
        mix[offset + i] += sample * envelope.LevelAt(static_cast<float>(i) / kRate) * gain;
    }
}

float Seconds(float value, float max) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, max) : 0.0f;
}

// A short low note or a drifting filtered noise can sit off centre, which thumps as the clip
// starts and stops. Taking the offset out under a raised-cosine window keeps both ends silent
// and leaves only a bump far below anything heard.
void RemoveOffset(std::vector<float>& mix) {
    if (mix.size() < 3) return;
    const double last = static_cast<double>(mix.size() - 1);
    auto window = [&](std::size_t i) {
        if (i == 0 || i + 1 == mix.size()) return 0.0;  // exactly, whatever cos rounds to
        return 0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / last);
    };
    double sum = 0.0, windowSum = 0.0;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        sum += mix[i];
        windowSum += window(i);
    }
    const double offset = sum / windowSum;
    for (std::size_t i = 0; i < mix.size(); ++i)
        mix[i] -= static_cast<float>(offset * window(i));
}

}  // namespace

std::shared_ptr<const AudioClip> Synth::Render(const SynthSound& sound) const {
    std::size_t length = 0;
    for (const SynthLayer& layer : sound.layers) {
        const float start = Seconds(layer.start, kMaxSeconds);
        length =
            std::max(length, SampleIndex(start + Seconds(layer.duration, kMaxSeconds - start)));
    }
    // The samples are made when the clip is first played.
    return std::make_shared<const AudioClip>(sound.name, length, [sound, length, seed = seed_] {
        std::vector<float> mix(length, 0.0f);
        for (std::size_t i = 0; i < sound.layers.size(); ++i) {
            const SynthLayer& layer = sound.layers[i];
            const float start = Seconds(layer.start, kMaxSeconds);
            RenderLayer(layer, start, Seconds(layer.duration, kMaxSeconds - start),
                        LayerSeed(seed, sound.name, i), mix);
        }
        RemoveOffset(mix);
        float loudest = 0.0f;
        for (float sample : mix)
            loudest = std::max(loudest, std::fabs(sample));
        if (sound.peak > 0.0f && loudest > 0.0f) {
            const float scale = std::min(sound.peak, 1.0f) / loudest;
            for (float& sample : mix)
                sample *= scale;
        }
        return mix;
    });
}

}  // namespace engine
