#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/Sounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "game/audio/AudioManager.h"
#include "tests/content/ContentTest.h"

namespace {

using Clip = game::AudioManager::Clip;

class SoundsTest : public content_test::ContentTest {
protected:
    // Each call builds the scene, so a test calls this once and keeps the reference.
    game::AudioManager& Audio() {
        Build();
        return *scene().FindObjectOfType<game::AudioManager>();
    }

    // Takes the magnitude, so a deep negative swing counts as much as a positive one; a clip with
    // no samples gives 0.
    static float Peak(const engine::AudioClip& clip) {
        float peak = 0.0f;
        for (float sample : clip.samples())
            peak = std::max(peak, std::abs(sample));
        return peak;
    }
    // Seconds from the start to the loudest sample.
    static float TimeToPeak(const engine::AudioClip& clip) {
        const auto& samples = clip.samples();
        // Among equally loud samples max_element returns the first, so the time is that of the
        // earliest peak.
        auto loudest = std::max_element(samples.begin(), samples.end(),
                                        [](float a, float b) { return std::abs(a) < std::abs(b); });
        return static_cast<float>(loudest - samples.begin()) / engine::AudioClip::kSampleRate;
    }

    static std::vector<Clip> AllClips(const game::AudioManager& audio) { return audio.AllClips(); }
};

// The checks below reach the clips through the sound player's field lists: a clip the scene
// makes that no listed field holds would escape them. The content synthesises them once more
// here, to report every clip it makes.
TEST_F(SoundsTest, EveryClipTheSceneMakesSitsInAListedFieldAndEveryFieldIsFilled) {
    game::AudioManager& audio = Audio();
    const std::vector<Clip> made = content::AssignSounds(audio);
    const std::vector<Clip> held = AllClips(audio);
    for (const Clip& clip : made) {
        EXPECT_NE(std::find(held.begin(), held.end(), clip), held.end()) << clip->name();
    }
    EXPECT_EQ(held.size(), made.size());
    for (const game::AudioManager::ClipField& field : game::AudioManager::ClipFields())
        EXPECT_TRUE(audio.*field.clip) << field.name;
    for (const game::AudioManager::ClipListField& field : game::AudioManager::ClipListFields())
        EXPECT_FALSE((audio.*field.clips).empty()) << field.name;
}

TEST_F(SoundsTest, EveryClipIsMadeShortAudibleAndUnlikeTheOthers) {
    const std::vector<Clip> clips = AllClips(Audio());
    std::set<std::string> names;
    // Compares whole sample lists, so two clips with different names but identical sound collapse
    // into one entry and the size check below fails.
    std::set<std::vector<float>> sounds;
    for (const Clip& clip : clips) {
        ASSERT_TRUE(clip);
        SCOPED_TRACE(clip->name());
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), 1.5f) << "effects, not music";
        EXPECT_GT(Peak(*clip), 0.5f);
        EXPECT_LE(Peak(*clip), 1.0f);
        names.insert(clip->name());
        sounds.insert(clip->samples());
    }
    EXPECT_EQ(names.size(), clips.size());
    EXPECT_EQ(sounds.size(), clips.size());
}

TEST_F(SoundsTest, ImpactsHitAtOnce) {
    game::AudioManager& audio = Audio();
    std::vector<Clip> impacts = {audio.bridgeFall, audio.bombExplosion, audio.backHit};
    for (const auto* set : {&audio.bitHits, &audio.targetAttack, &audio.targetHit}) {
        impacts.insert(impacts.end(), set->begin(), set->end());
    }
    for (const Clip& clip : impacts) {
        SCOPED_TRACE(clip->name());
        // The loudest sample must come within 60 milliseconds of the start, or the sound would lag
        // behind the blow it belongs to.
        EXPECT_LT(TimeToPeak(*clip), 0.06f);
    }
}

// Measured on every clip the game plays: within full scale, centred on zero (no DC offset that
// would thump when a clip starts or ends), and starting and ending in silence with its edges
// faded in and out over about a millisecond, so nothing clicks.
TEST_F(SoundsTest, EveryClipIsCleanAtItsPeakItsCentreAndItsEdges) {
    // Samples in a quarter of a millisecond: at a rate of 48000 this would be 12.
    constexpr std::size_t kQuarterMs = engine::AudioClip::kSampleRate / 4000;
    for (const Clip& clip : AllClips(Audio())) {
        SCOPED_TRACE(clip->name());
        const std::vector<float>& samples = clip->samples();
        EXPECT_LE(Peak(*clip), 1.0f);
        // Summed in double, because adding thousands of floats could build up a rounding error
        // that blurs the small limit on the mean.
        double sum = 0.0;
        for (float sample : samples)
            sum += sample;
        EXPECT_LT(std::abs(sum / static_cast<double>(samples.size())), 0.005) << "DC offset";
        EXPECT_LT(std::abs(samples.front()), 0.01f);
        EXPECT_LT(std::abs(samples.back()), 0.01f);
        float edges = 0.0f;
        // Walks inwards from both ends at once: i = 0 is the first and the last sample. The clip
        // must be at least this long.
        for (std::size_t i = 0; i < kQuarterMs; ++i) {
            edges =
                std::max({edges, std::abs(samples[i]), std::abs(samples[samples.size() - 1 - i])});
        }
        // A straight one-millisecond fade has reached a quarter of its level by here, so even a
        // full-scale clip stays below 0.25.
        EXPECT_LT(edges, 0.25f) << "a quarter of a millisecond into a fade";
    }
}

// The loudest cues of the game, all at once as the unlock screen and a hit can bring them:
// the mix stays within full scale, and each cue asked above full volume still sounds louder
// than it would at full volume.
TEST_F(SoundsTest, TheLoudestCuesOverlappingStayWithinFullScaleAndLouderThanTheRest) {
    game::AudioManager& audio = Audio();
    audio.PlayUnlockingCharacter();
    audio.PlaySkinUnlocked();
    audio.PlayLevelPassed();
    audio.PlayBitHit();
    audio.PlayPowerUp();
    // The cast to a reference throws if the world runs on another backend, as only the null one is
    // asked for its record.
    const engine::PlayRecord& record =
        dynamic_cast<engine::NullAudioBackend&>(world().Service<engine::AudioSystem>().backend())
            .plays();
    // Seven shots are expected from the five calls above, so the record does not hold one per
    // call.
    ASSERT_EQ(record.size(), 7u);
    std::vector<engine::OneShot> plays;
    for (std::size_t i = 0; i < record.size(); ++i)
        plays.push_back(record[i]);

    // A new mixer for each mix keeps the limiting of one render from carrying over into the next.
    auto mix = [](const std::vector<engine::OneShot>& shots) {
        engine::Mixer mixer;
        for (const engine::OneShot& shot : shots)
            EXPECT_TRUE(mixer.Start(shot));
        // Two seconds of two channels. Render is given frames, hence half the number of floats; at
        // a rate of 48000 that is 96000 frames in 192000 floats.
        std::vector<float> out(2 * engine::AudioClip::kSampleRate * 2);
        mixer.Render(out.data(), out.size() / 2);
        return out;
    };
    // Root mean square over the whole buffer, silence included. The buffers compared are equally
    // long, so the silent tail weighs on both alike.
    auto loudness = [](const std::vector<float>& out) {
        double energy = 0.0;
        for (float sample : out)
            energy += static_cast<double>(sample) * sample;
        return std::sqrt(energy / static_cast<double>(out.size()));
    };
    float peak = 0.0f;
    for (float sample : mix(plays))
        peak = std::max(peak, std::abs(sample));
    EXPECT_LE(peak, engine::Limiter::kCeiling);
    EXPECT_GT(peak, 0.9f) << "limited, not turned down";

    for (const engine::OneShot& play : plays) {
        if (play.gain <= 1.0f) continue;
        SCOPED_TRACE(play.clip->name());
        // Only the gain differs between the two renders, so a difference in loudness comes from it
        // alone.
        engine::OneShot atFull = play;
        atFull.gain = 1.0f;
        // The margin shows that limiting does not swallow the extra gain: a cue measuring 0.20 at
        // full volume must exceed 0.21 here.
        EXPECT_GT(loudness(mix({play})), loudness(mix({atFull})) * 1.05);
    }
}

}  // namespace
