#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/Synth.h"
#include "tests/support/EngineTest.h"

using engine::AudioClip;

namespace {

// A lazy clip whose render counts its calls.
struct CountedClip {
    std::shared_ptr<std::atomic<int>> renders = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<const AudioClip> clip;

    CountedClip(std::size_t count, std::vector<float> gives) {
        clip = std::make_shared<const AudioClip>("counted", count, [renders = renders, gives] {
            ++*renders;
            return gives;
        });
    }
};

// What a lazy clip's render gives is fitted to the length it promised and clipped, as an eager
// clip's samples are.
TEST(AudioClipTest, ALazyClipsSamplesAreFittedToItsLengthAndClipped) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::size_t count;
        std::vector<float> gives;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"as promised", 3, {0.1f, -0.2f, 0.3f}, {0.1f, -0.2f, 0.3f}},
        {"too short: padded with silence", 4, {0.5f}, {0.5f, 0.0f, 0.0f, 0.0f}},
        {"too long: cut", 2, {0.1f, 0.2f, 0.3f}, {0.1f, 0.2f}},
        {"out of range and not numbers", 3, {2.0f, -3.0f, kNaN}, {1.0f, -1.0f, 0.0f}},
        {"empty", 0, {0.4f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountedClip counted(c.count, c.gives);
        EXPECT_EQ(counted.clip->sampleCount(), c.count);
        EXPECT_EQ(counted.clip->empty(), c.count == 0);
        EXPECT_FLOAT_EQ(counted.clip->length(), static_cast<float>(c.count) / 44100.0f);
        EXPECT_EQ(*counted.renders, 0) << "its length alone made the samples";
        EXPECT_EQ(counted.clip->samples(), c.expected);
    }
}

// Threads reading a new clip at once (the game and the sound device) get one render between them.
TEST(AudioClipTest, ALazyClipRendersOnceHoweverManyReadIt) {
    CountedClip counted(1000, std::vector<float>(1000, 0.25f));
    std::vector<std::thread> readers;
    for (int i = 0; i < 8; ++i)
        readers.emplace_back([&] { EXPECT_EQ(counted.clip->samples().size(), 1000u); });
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(*counted.renders, 1);
}

// The synthesiser's clips are made when first read, and come out as they always did: the same
// length promised and delivered, the same seeded noise.
TEST(AudioClipTest, SynthesisedClipsAreMadeOnFirstReadAndAreDeterministic) {
    engine::SynthSound sound{"crash", {}, 0.9f};
    engine::SynthLayer noise;
    noise.waveform = engine::Waveform::Noise;
    noise.duration = 0.1f;
    engine::SynthLayer tone;
    tone.start = 0.05f;
    tone.duration = 0.2f;
    sound.layers = {noise, tone};
    const engine::Synth synth(7);
    const auto first = synth.Render(sound);
    const auto second = synth.Render(sound);
    EXPECT_EQ(first->sampleCount(), static_cast<std::size_t>(std::lround(0.25 * 44100)));
    EXPECT_EQ(first->samples().size(), first->sampleCount());
    EXPECT_EQ(first->samples(), second->samples());
}

class SilentAudioTest : public testing_support::EngineTest {};

// A muted or headless run records its plays without making a single sample.
TEST_F(SilentAudioTest, TheSilentBackendRecordsPlaysWithoutMakingSamples) {
    CountedClip counted(441, std::vector<float>(441, 0.5f));
    auto& audio = world().Service<engine::AudioSystem>();
    audio.PlayClipAtPoint(counted.clip, {0, 0, 0});
    audio.PlayClipAtPoint(counted.clip, {1, 0, 0});
    EXPECT_EQ(dynamic_cast<engine::NullAudioBackend&>(audio.backend()).CountOf("counted"), 2);
    EXPECT_EQ(*counted.renders, 0);
}

}  // namespace
