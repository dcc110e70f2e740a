/*
 * Checks the synthesiser by measuring the clips it renders rather than comparing them with stored
 * audio. Small builders make one-layer sounds, Render turns them into clips, and two measures
 * stand in for listening: zero crossings for pitch and roughness for the colour of noise. The
 * tests cover pitch, silent edges, repeatable noise, glides, filters, and the timing, level and
 * length of a mix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "engine/audio/Synth.h"

using engine::AudioClip;
using engine::FilterKind;
using engine::Glide;
using engine::Synth;
using engine::SynthLayer;
using engine::SynthSound;
using engine::Waveform;

namespace {

constexpr int kRate = AudioClip::kSampleRate;

// The name is more than a label, because it also picks the noise a layer gets. The peak is the
// level that the loudest sample of the mix is scaled to.
SynthSound OneLayer(const char* name, const SynthLayer& layer, float peak = 0.9f) {
    return SynthSound{name, {layer}, peak};
}

// Equal start and end frequencies give a steady pitch whichever glide is chosen.
SynthLayer Tone(float startHz, float endHz, float seconds, Glide glide = Glide::Exponential) {
    SynthLayer layer;
    layer.startHz = startHz;
    layer.endHz = endHz;
    layer.duration = seconds;
    layer.glide = glide;
    return layer;
}

SynthLayer Noise(float seconds, FilterKind filter = FilterKind::None, float cutoff = 1000) {
    SynthLayer layer;
    layer.waveform = Waveform::Noise;
    layer.duration = seconds;
    layer.filter = filter;
    // Setting both ends alike holds the filter still, so a roughness measured over the whole clip
    // belongs to one cutoff.
    layer.cutoffStartHz = layer.cutoffEndHz = cutoff;
    return layer;
}

using Clip = std::shared_ptr<const AudioClip>;

// Sign changes among samples [from, to).
int ZeroCrossings(const Clip& clip, std::size_t from, std::size_t to) {
    const std::vector<float>& samples = clip->samples();
    int crossings = 0;
    // Starting one past from keeps both samples of each pair inside the range. The caller must
    // keep to within the clip, as the index isn't checked.
    for (std::size_t i = from + 1; i < to; ++i) {
        // An exact zero counts as positive, so a wave that touches zero on its way from minus to
        // plus is counted once, not twice.
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++crossings;
    }
    return crossings;
}

// Mean step between neighbouring samples over mean level: high for hiss, low for rumble.
float Roughness(const Clip& clip) {
    const std::vector<float>& s = clip->samples();
    float steps = 0.0f, level = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) {
        steps += std::fabs(s[i] - s[i - 1]);
        level += std::fabs(s[i]);
    }
    // Dividing by the level cancels the clip's loudness, so clips can be compared whatever their
    // scaling. The clip must not be silent, or this is zero over zero.
    return steps / level;
}

TEST(SynthTest, A440HzToneCrossesZero880TimesASecond) {
    const Clip clip = Synth().Render(OneLayer("a4", Tone(440, 440, 1.0f)));
    ASSERT_EQ(clip->samples().size(), static_cast<std::size_t>(kRate));
    // A sine crosses zero twice a cycle, so 440 cycles give 880. The margin of 2 allows for the
    // crossings at the two ends.
    EXPECT_NEAR(ZeroCrossings(clip, 0, clip->samples().size()), 880, 2);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
}

TEST(SynthTest, EveryLayerStartsAndEndsInSilence) {
    for (Waveform waveform :
         {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise}) {
        SynthLayer layer = Tone(300, 900, 0.25f);
        layer.waveform = waveform;
        layer.envelope = {0.0f, 0.0f, 1.0f, 0.0f};  // asks for hard edges: still no click
        const Clip clip = Synth().Render(OneLayer("edges", layer));
        const std::vector<float>& samples = clip->samples();
        const int shape = static_cast<int>(waveform);
        EXPECT_EQ(samples.front(), 0.0f) << shape;
        EXPECT_EQ(samples.back(), 0.0f) << shape;
        // Sample 5 is only about 0.1 ms in, so even a square wave, which would otherwise start at
        // full level, must still be low here.
        EXPECT_LT(std::fabs(samples[5]), 0.2f) << shape << ": the attack is a ramp";
        // Without this, a clip of pure silence would pass the edge checks.
        EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 0.5f) << shape;
    }
}

TEST(SynthTest, NoiseDependsOnlyOnTheSeedAndTheSoundsName) {
    const SynthSound splash = OneLayer("splash", Noise(0.1f));
    const SynthSound boom = OneLayer("boom", Noise(0.1f));
    // Returns a copy of the samples, which must outlive the temporary clips passed in below.
    auto samples = [](const Clip& clip) { return clip->samples(); };
    const Synth first(7), second(7);
    const auto splashFirst = samples(first.Render(splash));
    second.Render(boom);  // rendering another sound first changes nothing
    EXPECT_EQ(samples(second.Render(splash)), splashFirst);
    // Changing the seed alone, and then the name alone, must each change the noise.
    EXPECT_NE(samples(Synth(8).Render(splash)), splashFirst);
    EXPECT_NE(samples(first.Render(boom)), splashFirst);
}

TEST(SynthTest, GlidesSweepTheFrequencyTheirOwnWay) {
    // 200 Hz to 2000 Hz over a second; count crossings over 0.1 s windows.
    const auto window = [](const Clip& clip, float at) {
        // A window starting at 0.45 s runs to 0.55 s, so it is centred on the middle of the
        // one-second glide.
        const auto from = static_cast<std::size_t>(at * kRate);
        return ZeroCrossings(clip, from, from + kRate / 10);
    };
    const Clip rising = Synth().Render(OneLayer("rise", Tone(200, 2000, 1.0f)));
    EXPECT_LT(window(rising, 0.05f), window(rising, 0.85f));
    // Half way, an exponential glide is at the geometric mean (632 Hz), a linear one at 1100 Hz.
    const Clip linear = Synth().Render(OneLayer("linear", Tone(200, 2000, 1.0f, Glide::Linear)));
    // The geometric mean is sqrt(200 * 2000) = 632 Hz, or about 63 cycles in 0.1 s with two
    // crossings each. The linear glide makes 110 cycles in the same window.
    EXPECT_NEAR(window(rising, 0.45f), 2 * 63, 6);
    EXPECT_NEAR(window(linear, 0.45f), 2 * 110, 6);
}

TEST(SynthTest, FiltersColourNoise) {
    const float white = Roughness(Synth().Render(OneLayer("white", Noise(0.5f))));
    const float low =
        Roughness(Synth().Render(OneLayer("low", Noise(0.5f, FilterKind::LowPass, 500))));
    const float high =
        Roughness(Synth().Render(OneLayer("high", Noise(0.5f, FilterKind::HighPass, 5000))));
    // White noise is the yardstick, so no absolute roughness has to be fixed here.
    EXPECT_LT(low, white * 0.5f);
    EXPECT_GT(high, white);
}

TEST(SynthTest, LayersMixAtTheirOwnTimesAndTheMixIsNormalised) {
    SynthLayer late = Tone(880, 880, 0.1f);
    late.start = 0.2f;
    late.gain = 4.0f;
    SynthSound sound{"two notes", {Tone(440, 440, 0.1f), late}, 0.8f};
    const Clip clip = Synth().Render(sound);
    const std::vector<float>& samples = clip->samples();
    // The clip lasts until its latest layer ends: 0.2 s + 0.1 s.
    EXPECT_NEAR(clip->length(), 0.3f, 1e-4f);
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    // The late note's gain of 4 doesn't push the mix past the peak asked for, because scaling
    // comes after mixing.
    EXPECT_NEAR(loudest, 0.8f, 1e-5f);
    // Silence between the notes, but for the faint bump that centres the mix (-80 dB).
    for (std::size_t i = kRate * 11 / 100; i < kRate * 19 / 100; ++i)
        ASSERT_LT(std::fabs(samples[i]), 1e-4f) << i;
    // Lengths past the limit are cut, not allocated.
    SynthLayer endless = Tone(440, 440, 1e9f);
    // A billion seconds would need about 4.4e13 samples.
    EXPECT_FLOAT_EQ(Synth().Render(OneLayer("endless", endless))->length(), Synth::kMaxSeconds);
}

}  // namespace
