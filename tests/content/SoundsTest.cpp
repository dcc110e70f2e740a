#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/audio/AudioManager.h"
#include "tests/content/ContentTest.h"

namespace {

using Clip = game::AudioManager::Clip;

class SoundsTest : public content_test::ContentTest {
protected:
    game::AudioManager& Audio() {
        Build();
        return *scene().FindObjectOfType<game::AudioManager>();
    }

    static float Peak(const engine::AudioClip& clip) {
        float peak = 0.0f;
        for (float sample : clip.samples())
            peak = std::max(peak, std::abs(sample));
        return peak;
    }
    // Seconds from the start to the loudest sample.
    static float TimeToPeak(const engine::AudioClip& clip) {
        const auto& samples = clip.samples();
        auto loudest = std::max_element(samples.begin(), samples.end(),
                                        [](float a, float b) { return std::abs(a) < std::abs(b); });
        return static_cast<float>(loudest - samples.begin()) / engine::AudioClip::kSampleRate;
    }
};

TEST_F(SoundsTest, EveryClipIsMadeShortAudibleAndUnlikeTheOthers) {
    game::AudioManager& audio = Audio();
    std::vector<Clip> clips = {audio.footstep1,
                               audio.footstep2,
                               audio.tap,
                               audio.bridgeFall,
                               audio.perfect,
                               audio.stageRaise,
                               audio.levelPassed1,
                               audio.levelPassed2,
                               audio.backHit,
                               audio.bombExplosion,
                               audio.unlockingCharacter,
                               audio.skinUnlocked,
                               audio.powerUp,
                               audio.powerUpOver,
                               audio.coinCollect};
    for (const auto* set :
         {&audio.bitHits, &audio.maleHurts, &audio.wooshs, &audio.targetAttack, &audio.targetHit}) {
        EXPECT_FALSE(set->empty());
        clips.insert(clips.end(), set->begin(), set->end());
    }
    std::set<std::string> names;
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
        EXPECT_LT(TimeToPeak(*clip), 0.06f);
    }
}

}  // namespace
