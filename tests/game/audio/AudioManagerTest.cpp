#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameData.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NamedClips.h"

namespace {

using game::AudioManager;

// A hub, a listener away from the origin and a sound player whose every clip is named after
// its field; the arrays hold two clips each, "<field>/0" and "<field>/1".
class AudioManagerTest : public testing_support::EngineTest {
protected:
    AudioManagerTest() {
        scene().Build([&] {
            data_ = scene().CreateGameObject("GameData").AddComponent<game::GameData>();
            listener_ = sim()
                            .Create("Main Camera", {2, 8, -12})
                            .AddComponent<engine::AudioListener>()
                            .transform();
            AudioManager& audio = scene().CreateGameObject("Audio").AddComponent<AudioManager>();
            testing_support::GiveNamedClips(audio);
            audio_ = audio;
        });
    }

    AudioManager& audio() { return *audio_; }
    game::GameData& data() { return *data_; }
    engine::Transform& listener() { return *listener_; }
    const engine::PlayRecord& plays() {
        return dynamic_cast<engine::NullAudioBackend&>(
                   world().Service<engine::AudioSystem>().backend())
            .plays();
    }

    // Every operation that plays, with the clips it plays ("bitHits/*" for a random one of the
    // array) and the volume each is asked for.
    struct Sound {
        const char* operation;
        std::function<void(AudioManager&)> play;
        std::vector<std::pair<std::string, float>> clips;
    };
    static std::vector<Sound> Sounds() {
        return {
            {"PlayTap", &AudioManager::PlayTap, {{"tap", 1.0f}}},
            {"PlayBitHit", &AudioManager::PlayBitHit, {{"bitHits/*", 1.3f}}},
            {"PlayMaleHurt", &AudioManager::PlayMaleHurt, {{"maleHurts/*", 0.6f}}},
            {"PlayTargetAttack", &AudioManager::PlayTargetAttack, {{"targetAttack/*", 0.5f}}},
            {"PlayTargetHit", &AudioManager::PlayTargetHit, {{"targetHit/*", 0.3f}}},
            {"PlayBombExplosion", &AudioManager::PlayBombExplosion, {{"bombExplosion", 0.5f}}},
            {"PlayPerfect", &AudioManager::PlayPerfect, {{"perfect", 0.8f}}},
            {"PlayStageRaise", &AudioManager::PlayStageRaise, {{"stageRaise", 0.7f}}},
            {"PlayBridgeFall", &AudioManager::PlayBridgeFall, {{"bridgeFall", 0.8f}}},
            {"PlayCoinCollect", &AudioManager::PlayCoinCollect, {{"coinCollect", 0.85f}}},
            {"PlayPowerUp", &AudioManager::PlayPowerUp, {{"powerUp", 1.3f}}},
            {"PlayPowerUpOver", &AudioManager::PlayPowerUpOver, {{"powerUpOver", 1.3f}}},
            {"PlayUnlockingCharacter",
             &AudioManager::PlayUnlockingCharacter,
             {{"unlockingCharacter", 2.0f}}},
            {"PlaySkinUnlocked",
             &AudioManager::PlaySkinUnlocked,
             {{"skinUnlocked", 1.3f}, {"levelPassed1", 0.9f}}},
            {"PlayLevelPassed",
             &AudioManager::PlayLevelPassed,
             {{"levelPassed2", 1.3f}, {"levelPassed1", 1.2f}}},
            {"PlayBackHit", &AudioManager::PlayBackHit, {{"backHit", 0.5f}}},
        };
    }

private:
    engine::Ref<game::GameData> data_;
    engine::Ref<engine::Transform> listener_;
    engine::Ref<AudioManager> audio_;
};

bool ClipMatches(const std::string& played, const std::string& expected) {
    if (expected.ends_with("/*")) {
        const std::string array = expected.substr(0, expected.size() - 1);
        return played == array + "0" || played == array + "1";
    }
    return played == expected;
}

TEST_F(AudioManagerTest, EachOperationPlaysItsClipsAtTheListenerInOneFrame) {
    for (const Sound& sound : Sounds()) {
        SCOPED_TRACE(sound.operation);
        const std::size_t before = plays().size();
        sound.play(audio());
        ASSERT_EQ(plays().size() - before, sound.clips.size());
        for (std::size_t i = 0; i < sound.clips.size(); ++i) {
            const engine::OneShot& play = plays()[before + i];
            EXPECT_PRED2(ClipMatches, play.clip->name(), sound.clips[i].first);
            // The engine limits gains to 1: 1.3 and 2.0 play at full volume.
            EXPECT_FLOAT_EQ(play.volume, std::min(sound.clips[i].second, 1.0f));
            EXPECT_EQ(play.point, listener().position());
            EXPECT_EQ(play.frame, world().time().frameCount());
        }
        sim().StepFrames(1);
    }
}

TEST_F(AudioManagerTest, OneShotsFollowTheListenerAtTheMomentOfTheCall) {
    audio().PlayTap();
    listener().SetPosition({-4, 1, 30});
    audio().PlayTap();
    ASSERT_EQ(plays().size(), 2u);
    EXPECT_EQ(plays()[0].point, engine::Vector3(2, 8, -12));
    EXPECT_EQ(plays()[1].point, engine::Vector3(-4, 1, 30));
}

TEST_F(AudioManagerTest, RandomClipsAreDrawnAnewOnEveryCallFromTheWholeArray) {
    std::map<std::string, int> counts;
    for (int i = 0; i < 200; ++i) {
        audio().PlayBitHit();
        ++counts[plays().back().clip->name()];
    }
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_GT(counts["bitHits/0"], 60);
    EXPECT_GT(counts["bitHits/1"], 60);
}

TEST_F(AudioManagerTest, WithSoundOffNothingPlaysAndNoRoutineStarts) {
    audio().StartPlayFootstep();
    audio().StartPlayWoosh();
    const engine::RoutineHandle footstep = audio().footstepRoutine();
    const engine::RoutineHandle woosh = audio().wooshRoutine();
    sim().StepFrames(2);  // both have ended
    const std::size_t routinesBefore = world().routines().activeCount();

    data().SetSound(false);
    for (const Sound& sound : Sounds())
        sound.play(audio());
    audio().PlayLevelPassedDelayed();
    audio().StartPlayFootstep();
    audio().StartPlayWoosh();

    EXPECT_TRUE(plays().empty());
    EXPECT_EQ(world().routines().activeCount(), routinesBefore);
    EXPECT_TRUE(audio().footstepRoutine() == footstep);
    EXPECT_TRUE(audio().wooshRoutine() == woosh);
}

// The walk, the woosh and the level-passed moment play nothing yet; their routines only hold a
// frame, and starting one again replaces the running one.
TEST_F(AudioManagerTest, FootstepAndWooshRoutinesAreReplacedOnEveryStartAndEndNextFrame) {
    struct Pair {
        const char* name;
        void (AudioManager::*start)();
        void (AudioManager::*stop)();
        const engine::RoutineHandle& (AudioManager::*handle)() const;
    };
    const Pair pairs[] = {
        {"footstep", &AudioManager::StartPlayFootstep, &AudioManager::StopPlayFootstep,
         &AudioManager::footstepRoutine},
        {"woosh", &AudioManager::StartPlayWoosh, &AudioManager::StopPlayWoosh,
         &AudioManager::wooshRoutine},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        AudioManager& manager = audio();
        (manager.*pair.stop)();  // nothing stored yet: nothing to stop
        EXPECT_FALSE((manager.*pair.handle)());

        (manager.*pair.start)();
        const engine::RoutineHandle first = (manager.*pair.handle)();
        EXPECT_TRUE(first.running());
        (manager.*pair.start)();
        const engine::RoutineHandle second = (manager.*pair.handle)();
        EXPECT_FALSE(first.running());
        EXPECT_TRUE(second.running());
        EXPECT_FALSE(first == second);

        sim().StepFrames(1);
        EXPECT_FALSE(second.running());
        EXPECT_TRUE((manager.*pair.handle)() == second);  // the handle stays after its end

        (manager.*pair.start)();
        (manager.*pair.stop)();
        EXPECT_FALSE((manager.*pair.handle)().running());
    }
    EXPECT_TRUE(plays().empty());
}

TEST_F(AudioManagerTest, LevelPassedDelayedHoldsOneFrameAndPlaysNothing) {
    const std::size_t before = world().routines().activeCount();
    audio().PlayLevelPassedDelayed();
    EXPECT_EQ(world().routines().activeCount(), before + 1);
    sim().StepFrames(1);
    EXPECT_EQ(world().routines().activeCount(), before);
    EXPECT_TRUE(plays().empty());
}

}  // namespace
