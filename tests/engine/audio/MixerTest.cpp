#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Limiter.h"
#include "engine/audio/Mixer.h"
#include "engine/math/Mathf.h"

namespace {

using engine::AudioClip;
using engine::Limiter;
using engine::Mixer;
using engine::OneShot;

constexpr int kRate = AudioClip::kSampleRate;

std::shared_ptr<const AudioClip> Sine(float amplitude, float hz, float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * std::sin(2.0f * engine::kPi * hz * static_cast<float>(i) / kRate);
    return std::make_shared<const AudioClip>("sine", std::move(samples));
}

OneShot Shot(const std::shared_ptr<const AudioClip>& clip, float gain, float pan = 0.0f) {
    OneShot shot;
    shot.clip = clip;
    shot.volume = shot.gain = gain;
    shot.pan = pan;
    return shot;
}

std::vector<float> Render(Mixer& mixer, float seconds) {
    std::vector<float> out(2 * static_cast<std::size_t>(seconds * kRate));
    // In device-sized pieces, as a sound card asks for them.
    for (std::size_t at = 0; at < out.size(); at += 2 * 512)
        mixer.Render(out.data() + at, std::min<std::size_t>(512, (out.size() - at) / 2));
    return out;
}

float Peak(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

const std::size_t kLag = static_cast<std::size_t>(std::lround(Limiter::kLookAheadSeconds * kRate));

TEST(MixerTest, AQuietMixPassesUnchangedAfterTheLookAhead) {
    const auto tone = Sine(0.4f, 440, 0.1f);
    Mixer mixer;
    ASSERT_TRUE(mixer.Start(Shot(tone, 1.5f, -1.0f)));  // loud, but not past full scale
    const std::vector<float> out = Render(mixer, 0.2f);
    for (std::size_t i = 0; i < tone->samples().size(); ++i) {
        ASSERT_FLOAT_EQ(out[2 * (i + kLag)], tone->samples()[i] * 1.5f) << i;
        ASSERT_FLOAT_EQ(out[2 * (i + kLag) + 1], 0.0f) << "panned hard left";
    }
    EXPECT_FLOAT_EQ(mixer.TakeDeepestGain(), 1.0f);
    EXPECT_EQ(mixer.voices(), 0u) << "a voice ends with its clip";
}

// The loudest cues of the game overlapping: the peak stays at full scale, a louder cue still
// comes out louder, and the limiter dips the gain instead of flattening the waveform.
TEST(MixerTest, OverlappingLoudCuesAreLimitedNotClippedAndStayLouder) {
    const auto tone = Sine(0.9f, 220, 0.3f);
    auto loudness = [&](std::vector<float> gains) {
        Mixer mixer;
        for (float gain : gains)
            mixer.Start(Shot(tone, gain));
        const std::vector<float> out = Render(mixer, 0.4f);
        EXPECT_LE(Peak(out), Limiter::kCeiling);
        double energy = 0.0;
        for (float sample : out)
            energy += static_cast<double>(sample) * sample;
        return std::sqrt(energy / static_cast<double>(out.size()));
    };
    EXPECT_GT(loudness({1.3f}), loudness({1.0f}));
    EXPECT_GT(loudness({2.0f}), loudness({1.3f}));
    EXPECT_GT(loudness({2.0f, 1.3f, 1.3f, 1.2f}), loudness({2.0f}) * 0.99);

    Mixer mixer;
    for (float gain : {2.0f, 1.3f, 1.3f, 1.2f})
        mixer.Start(Shot(tone, gain));
    const std::vector<float> out = Render(mixer, 0.4f);
    EXPECT_NEAR(Peak(out), Limiter::kCeiling, 0.01f) << "limited to full scale, not below";
    // A sine limited by a smooth gain keeps its rounded tops: no more samples sit within 0.1%
    // of the ceiling than a pure sine has there (under 3%). Clipped, most of them would.
    const auto atCeiling = std::count_if(out.begin(), out.end(), [](float sample) {
        return std::fabs(sample) > 0.999f * Limiter::kCeiling;
    });
    EXPECT_LT(atCeiling, static_cast<long>(out.size() * 3 / 100));
    EXPECT_LT(mixer.TakeDeepestGain(), 0.2f);
}

TEST(LimiterTest, TheGainRampsDownAheadOfAPeakAndRecoversAfterIt) {
    // Half scale, then a burst at three times full scale, then half scale again.
    const std::size_t burstFrom = 1000, burstTo = 1400, length = 40000;
    std::vector<float> stereo(2 * length);
    for (std::size_t i = 0; i < length; ++i) {
        const float level = i >= burstFrom && i < burstTo ? 3.0f : 0.5f;
        stereo[2 * i] = stereo[2 * i + 1] = (i % 2 ? -level : level);
    }
    Limiter limiter(kRate);
    limiter.Process(stereo.data(), length);
    auto out = [&](std::size_t frame) { return std::fabs(stereo[2 * (frame + kLag)]); };

    EXPECT_FLOAT_EQ(out(burstFrom - kLag - 2), 0.5f) << "untouched before the look-ahead";
    EXPECT_LT(out(burstFrom - 2), 0.5f) << "already dipping before the burst";
    EXPECT_GT(out(burstFrom - 2), 0.5f / 3.0f) << "a ramp, not a step";
    for (std::size_t i = burstFrom; i < burstTo; ++i)
        ASSERT_NEAR(out(i), Limiter::kCeiling, 1e-5f) << i;
    // Recovery: most of the way back within a release time, all of it within a few.
    const auto release = static_cast<std::size_t>(Limiter::kReleaseSeconds * kRate);
    EXPECT_GT(out(burstTo + release), 0.5f * 0.7f);
    EXPECT_NEAR(out(burstTo + 8 * release), 0.5f, 1e-3f);
}

TEST(MixerTest, DropsWhatCannotPlay) {
    const auto tone = Sine(0.5f, 440, 0.05f);
    Mixer mixer;
    EXPECT_FALSE(mixer.Start(Shot(nullptr, 1.0f)));
    EXPECT_FALSE(mixer.Start(Shot(tone, 0.0f)));
    EXPECT_FALSE(mixer.Start(Shot(tone, std::nanf(""))));
    EXPECT_FALSE(
        mixer.Start(Shot(std::make_shared<const AudioClip>("empty", std::vector<float>{}), 1.0f)));
    for (std::size_t i = 0; i < Mixer::kMaxVoices; ++i)
        ASSERT_TRUE(mixer.Start(Shot(tone, 0.01f)));
    EXPECT_FALSE(mixer.Start(Shot(tone, 1.0f))) << "every voice busy";
    EXPECT_EQ(mixer.voices(), Mixer::kMaxVoices);
}

}  // namespace
