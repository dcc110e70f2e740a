/*
 * Checks how one-shot sounds requested from the audio system reach the backend, using the null
 * backend's record of plays instead of real output. A test asks for plays through audio() and
 * reads back their volume, gain, pan and time through plays(). Fading, panning and muting come
 * from a listener, so a test that needs them must call MakeListener before it plays. The closing
 * test builds clips directly and checks how their samples and length are kept.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineTest.h"

using engine::AudioClip;
using engine::Vector3;

namespace {

class AudioSystemTest : public testing_support::EngineTest {
protected:
    engine::AudioSystem& audio() { return world().Service<engine::AudioSystem>(); }
    // The record is live, so each call sees the plays made so far. The cast is to a reference:
    // with any other backend it throws std::bad_cast and the test fails at once.
    const engine::PlayRecord& plays() {
        return dynamic_cast<engine::NullAudioBackend&>(audio().backend()).plays();
    }
    // Until a test calls this, sounds are played with no listener. The object is given a position
    // but no rotation, and the distance cases below rely on it facing along +z.
    engine::AudioListener& MakeListener(const Vector3& position) {
        engine::GameObject& camera = sim().Create("Main Camera", position);
        return camera.AddComponent<engine::AudioListener>();
    }

    // 441 samples at 44100 a second make a clip of 10 ms.
    const std::shared_ptr<const AudioClip> tap_ =
        std::make_shared<const AudioClip>("tap", std::vector<float>(441, 0.5f));
};

TEST_F(AudioSystemTest, EveryPlayIsRecordedWithItsClipPointVolumeAndTime) {
    MakeListener({0, 5, -10});
    // Stepping first gives the play a frame and time of its own, so a record that left them at
    // zero would fail.
    sim().StepFrames(30);
    audio().PlayClipAtPoint(tap_, {1, 2, 3}, 0.8f);
    ASSERT_EQ(plays().size(), 1u);
    const engine::OneShot& play = plays()[0];
    EXPECT_EQ(play.clip, tap_);
    EXPECT_EQ(play.clip->name(), "tap");
    EXPECT_TRUE(math_expect::Near(play.point, Vector3(1, 2, 3)));
    EXPECT_FLOAT_EQ(play.volume, 0.8f);
    EXPECT_DOUBLE_EQ(play.time, world().time().timeAsDouble());
    EXPECT_EQ(play.frame, 30);
    EXPECT_EQ(dynamic_cast<engine::NullAudioBackend&>(audio().backend()).CountOf("tap"), 1);
}

// A whole run of sounds costs the memory of the last few: each counted, the newest kept in order.
TEST_F(AudioSystemTest, ALongRunCountsEveryPlayAndKeepsOnlyTheNewest) {
    const auto boom = std::make_shared<const AudioClip>("boom", std::vector<float>(10, 0.5f));
    constexpr std::size_t kPlays = 10000;
    for (std::size_t i = 0; i < kPlays; ++i) {
        // The index travels in x, which lets each record be matched to its play. Every third play
        // from 0 to 9999 is a boom, giving 3334 booms and 6666 taps.
        audio().PlayClipAtPoint(i % 3 == 0 ? boom : tap_, {static_cast<float>(i), 0, 0});
    }
    const auto& backend = dynamic_cast<engine::NullAudioBackend&>(audio().backend());
    // size() counts every play ever made, not the ones still stored.
    EXPECT_EQ(plays().size(), kPlays);
    EXPECT_EQ(backend.CountOf("boom"), 3334);
    EXPECT_EQ(backend.CountOf("tap"), 6666);
    EXPECT_EQ(backend.CountOf("never"), 0);
    // Indices number the whole run and don't shift as old plays are dropped: the last kKept of
    // them can be read, and the one just before throws, as does the one past the end.
    const std::size_t oldestKept = kPlays - engine::PlayRecord::kKept;
    for (std::size_t i = oldestKept; i < kPlays; ++i) {
        // Exact comparison is sound here, since a float holds every whole number up to 10000.
        ASSERT_EQ(plays()[i].point.x, static_cast<float>(i));
    }
    EXPECT_EQ(plays().back().point.x, static_cast<float>(kPlays - 1));
    EXPECT_THROW(plays()[oldestKept - 1], std::out_of_range);
    EXPECT_THROW(plays()[kPlays], std::out_of_range);
}

TEST_F(AudioSystemTest, VolumesAboveOneAreHonouredUpToTheCap) {
    struct Case {
        float asked, played;
    };
    const Case cases[] = {{2.0f, 2.0f},  {1.3f, 1.3f},
                          {0.5f, 0.5f},  {100.0f, engine::AudioSystem::kMaxVolume},
                          {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases)
        audio().PlayClipAtPoint(tap_, {0, 0, 0}, c.asked);
    ASSERT_EQ(plays().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FLOAT_EQ(plays()[i].volume, cases[i].played) << cases[i].asked;
        // With no listener the gain equals the volume after capping, so the NaN and negative
        // requests are still recorded, at gain 0.
        EXPECT_FLOAT_EQ(plays()[i].gain, cases[i].played) << "no listener, no fading";
    }
}

TEST_F(AudioSystemTest, AMutedListenerHearsNothing) {
    engine::AudioListener& listener = MakeListener({0, 0, 0});
    listener.mute = true;
    audio().PlayClipAtPoint(tap_, {0, 0, 0});
    // A muted play leaves no record at all, rather than one with zero gain.
    EXPECT_TRUE(plays().empty());
    listener.mute = false;
    audio().PlayClipAtPoint(tap_, {0, 0, 0});
    EXPECT_EQ(plays().size(), 1u);
}

TEST_F(AudioSystemTest, DistanceAndSideFadeAndPanGently) {
    engine::AudioListener& listener = MakeListener({0, 10, -20});
    struct Case {
        Vector3 point;
        float gain, pan;
    };
    // The gain falls more slowly than distance grows: at 160, four times 40, it is a half and not
    // a quarter. Pan follows the sideways offset, not just the direction: 25 / 50 = 0.5 and -5 /
    // 50 = -0.1.
    const Case cases[] = {
        {{0, 10, 10}, 1.0f, 0.0f},     // 30 ahead: gameplay distance, full volume
        {{0, 10, 140}, 0.5f, 0.0f},    // 160 ahead: four times the full-volume distance
        {{25, 10, -20}, 1.0f, 0.5f},   // far right, but only gently panned
        {{-5, 10, -20}, 1.0f, -0.1f},  // a little to the left
    };
    for (const Case& c : cases)
        audio().PlayClipAtPoint(tap_, c.point, 1.0f);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(plays()[i].gain, cases[i].gain, 1e-5f) << i;
        EXPECT_NEAR(plays()[i].pan, cases[i].pan, 1e-5f) << i;
    }
    // The side is the listener's own: turned round, right becomes left.
    listener.transform().SetEulerAngles({0, 180, 0});
    audio().PlayClipAtPoint(tap_, {25, 10, -20}, 1.0f);
    // The same point gave +0.5 before the turn.
    EXPECT_NEAR(plays().back().pan, -0.5f, 1e-5f);
}

TEST_F(AudioSystemTest, AnEmptyClipIsReportedOnceAndSkipped) {
    audio().PlayClipAtPoint(nullptr, {0, 0, 0});
    audio().PlayClipAtPoint(std::make_shared<const AudioClip>("silence", std::vector<float>{}),
                            {0, 0, 0});
    EXPECT_TRUE(plays().empty());
    // The null clip and the empty one share a single report, so the second adds no line to the
    // log.
    EXPECT_EQ(world().log().CountContaining("no clip or an empty one"), 1u);
}

TEST(AudioClipTest, SamplesAreKeptPlayable) {
    const AudioClip clip("odd", {0.5f, 3.0f, -7.0f, std::numeric_limits<float>::quiet_NaN()});
    // NaN never equals itself, so this comparison can hold only if it was replaced by 0.
    EXPECT_EQ(clip.samples(), (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(AudioClip("second", std::vector<float>(44100)).length(), 1.0f);
}

}  // namespace
