#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/runtime/Log.h"

using engine::AudioClip;
using engine::OneShot;
using engine::SdlMixerBackend;

namespace {

// Runs with SDL_AUDIODRIVER=dummy (set by CTest): a real mixer and no sound card.
class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override { log_.SetEcho(false); }

    static OneShot Shot(const std::shared_ptr<const AudioClip>& clip, float gain, float pan) {
        OneShot shot;
        shot.clip = clip;
        shot.volume = shot.gain = gain;
        shot.pan = pan;
        return shot;
    }

    std::string Errors() const {
        std::string lines;
        for (const auto& entry : log_.history())
            lines += entry.message + "\n";
        return lines;
    }

    engine::Log log_;
};

TEST_F(SdlMixerBackendTest, OverlappingOneShotsPlayWithoutErrors) {
    const engine::Synth synth;
    engine::SynthLayer tone;
    tone.duration = 0.5f;
    const auto beep = synth.Render({"beep", {tone}});
    tone.waveform = engine::Waveform::Noise;
    const auto hiss = synth.Render({"hiss", {tone}});

    SdlMixerBackend backend(log_);
    ASSERT_TRUE(backend.isOpen()) << Errors();
    backend.Play(Shot(beep, 1.0f, 0.0f));
    backend.Play(Shot(beep, 0.5f, -0.5f));  // the same clip again, converted once
    backend.Play(Shot(hiss, 0.3f, 1.0f));
    EXPECT_EQ(backend.voicesPlaying(), 3);
    // More one-shots than channels: the mixer grows rather than cutting any.
    for (int i = 0; i < SdlMixerBackend::kChannels; ++i)
        backend.Play(Shot(hiss, 0.1f, 0.0f));
    EXPECT_EQ(backend.voicesPlaying(), 3 + SdlMixerBackend::kChannels);
    backend.Play(Shot(beep, 0.0f, 0.0f));  // silent: not worth a channel
    EXPECT_EQ(backend.voicesPlaying(), 3 + SdlMixerBackend::kChannels);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u) << Errors();
}

TEST_F(SdlMixerBackendTest, ADeviceThatCannotOpenIsReportedOnceAndStaysSilent) {
    const char* configured = std::getenv("SDL_AUDIODRIVER");
    const std::string driver = configured ? configured : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlMixerBackend backend(log_);
        EXPECT_FALSE(backend.isOpen());
        const auto click =
            std::make_shared<const AudioClip>("click", std::vector<float>(100, 0.5f));
        backend.Play(Shot(click, 1.0f, 0.0f));
        backend.Play(Shot(click, 1.0f, 0.0f));
        EXPECT_EQ(backend.voicesPlaying(), 0);
    }
    if (configured) {
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1u) << Errors();
    EXPECT_EQ(log_.CountContaining("sound:"), 1u);
}

}  // namespace
