/*
 * Runs the SDL backend against an actual device thread, first with a working driver and then with
 * one that can't open. Plays are started from the test thread while the device consumes them, so
 * the voice count can fall at any moment and is checked by bounds or by waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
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

    // Joins the whole history, whatever its level, to explain a failed check.
    std::string Errors() const {
        std::string lines;
        for (const auto& entry : log_.history())
            lines += entry.message + "\n";
        return lines;
    }

    // Belongs to the fixture, so it outlives the backends made inside the tests and can be read
    // after they are gone.
    engine::Log log_;
};

TEST_F(SdlMixerBackendTest, OverlappingOneShotsPlayOutThroughTheDevice) {
    const engine::Synth synth;
    engine::SynthLayer tone;
    tone.duration = 0.2f;
    const auto beep = synth.Render({"beep", {tone}});
    tone.waveform = engine::Waveform::Noise;
    const auto hiss = synth.Render({"hiss", {tone}});

    SdlMixerBackend backend(log_);
    ASSERT_TRUE(backend.isOpen()) << Errors();
    backend.Play(Shot(beep, 2.0f, 0.0f));  // a loud cue: honoured, the mix is limited
    backend.Play(Shot(beep, 0.5f, -0.5f));
    backend.Play(Shot(hiss, 0.3f, 1.0f));
    for (int i = 0; i < 40; ++i)
        backend.Play(Shot(hiss, 0.1f, 0.0f));
    backend.Play(Shot(beep, 0.0f, 0.0f));  // silent: not worth a voice
    // Three cues and 40 hisses make 43 at most; some may already have ended, so an exact count
    // would depend on timing.
    EXPECT_LE(backend.voicesPlaying(), 43);
    EXPECT_GT(backend.voicesPlaying(), 0);
    // The device thread mixes them out and lets each voice go with its clip.
    for (int waited = 0; backend.voicesPlaying() > 0 && waited < 200; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait allows about 2 s for clips of 0.2 s.
    EXPECT_EQ(backend.voicesPlaying(), 0);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u) << Errors();
}

TEST_F(SdlMixerBackendTest, ADeviceThatCannotOpenIsReportedOnceAndStaysSilent) {
    const char* configured = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may invalidate the pointer from getenv.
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
    // A variable that was unset must be removed again, not left as an empty string.
    if (configured) {
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    // One error covers the failed opening and both plays after it.
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1u) << Errors();
    EXPECT_EQ(log_.CountContaining("sound:"), 1u);
}

}  // namespace
