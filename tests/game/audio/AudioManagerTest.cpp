/*
 * Drives the sound player and reads back what reached the silent audio backend: clip name, volume,
 * position, frame and time. The fixture puts a settings hub, a listener and the player in a scene;
 * tests call a play or start method, step simulated time where a routine is involved, and compare
 * the growing play record with what they expect. The sound setting lives in the hub, and some
 * tests switch it off midway to see when the player heeds it. A derived fixture adds a boy with a
 * movable bat tip for the swing sounds.
 */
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
#include "game/player/Boy.h"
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
    // The cast to a reference throws if the world runs a different backend, so a wrong setup fails
    // loudly instead of reading nothing. The record is cumulative: tests note its size before an
    // action and index from there.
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
        // Order counts here, since the plays are compared index by index.
        std::vector<std::pair<std::string, float>> clips;
    };
    // Used twice: with sound on for clips and gains, and with sound off to show that the same
    // calls stay silent. The delayed fanfare is absent because its plays do not come in the frame
    // of the call.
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
        // A fatal check, because the loop below indexes the record by this count.
        ASSERT_EQ(plays().size() - before, sound.clips.size());
        for (std::size_t i = 0; i < sound.clips.size(); ++i) {
            const engine::OneShot& play = plays()[before + i];
            EXPECT_PRED2(ClipMatches, play.clip->name(), sound.clips[i].first);
            // Loud cues (1.3, 2.0) keep their gains; the mix is what gets limited.
            EXPECT_FLOAT_EQ(play.volume, sound.clips[i].second);
            EXPECT_EQ(play.point, listener().position());
            EXPECT_EQ(play.frame, world().time().frameCount());
        }
        // Moves the clock on so that the next operation is compared with a new frame number.
        sim().StepFrames(1);
    }
}

TEST_F(AudioManagerTest, OneShotsFollowTheListenerAtTheMomentOfTheCall) {
    audio().PlayTap();
    // No frame passes between the two calls, so the second position has to come from reading the
    // listener during the call.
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
    // Two equally likely clips average 100 each over 200 calls with a standard deviation of about
    // 7, so 60 leaves more than five deviations of room while still catching a clip that is
    // heavily favoured.
    EXPECT_GT(counts["bitHits/0"], 60);
    EXPECT_GT(counts["bitHits/1"], 60);
}

TEST_F(AudioManagerTest, WithSoundOffNothingPlaysAndNoRoutineStarts) {
    // Starting and stopping once leaves finished handles in the manager. They serve as markers:
    // were a start with sound off to launch a routine, the stored handle would differ from these
    // copies.
    audio().StartPlayFootstep();
    audio().StartPlayWoosh();
    audio().StopPlayFootstep();
    audio().StopPlayWoosh();
    const engine::RoutineHandle footstep = audio().footstepRoutine();
    const engine::RoutineHandle woosh = audio().wooshRoutine();
    const std::size_t routinesBefore = world().routines().activeCount();
    const std::size_t playsBefore = plays().size();

    data().SetSound(false);
    for (const Sound& sound : Sounds())
        sound.play(audio());
    audio().PlayLevelPassedDelayed();
    audio().StartPlayFootstep();
    audio().StartPlayWoosh();

    EXPECT_EQ(world().routines().activeCount(), routinesBefore);
    EXPECT_TRUE(audio().footstepRoutine() == footstep);
    EXPECT_TRUE(audio().wooshRoutine() == woosh);
    // Gives postponed plays time to show up; a check straight after the calls would miss them.
    sim().StepSeconds(2);
    EXPECT_EQ(plays().size(), playsBefore);
}

// Starting the walk's or the drag's routine again replaces the running one; each runs until
// it is stopped, and its handle stays.
TEST_F(AudioManagerTest, FootstepAndWooshRoutinesAreReplacedOnEveryStartAndRunUntilStopped) {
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
        // A copy, since the accessor returns a reference to the stored handle, which the next
        // start overwrites; a reference would then show the new routine and not the replaced one.
        const engine::RoutineHandle first = (manager.*pair.handle)();
        EXPECT_TRUE(first.running());
        (manager.*pair.start)();
        const engine::RoutineHandle second = (manager.*pair.handle)();
        EXPECT_FALSE(first.running());
        EXPECT_TRUE(second.running());
        EXPECT_FALSE(first == second);

        sim().StepSeconds(1);
        EXPECT_TRUE(second.running());
        (manager.*pair.stop)();
        EXPECT_FALSE(second.running());
        EXPECT_TRUE((manager.*pair.handle)() == second);  // the handle stays after its end
    }
}

TEST_F(AudioManagerTest, TheLevelPassedFanfarePlaysAfterItsDelayIfSoundIsStillOn) {
    audio().levelPassedDelay = 0.5f;
    audio().PlayLevelPassedDelayed();
    // At 60 frames a second this is 27 frames, short of the 30 the delay takes; the next 0.1 s
    // reaches frame 33 and passes it.
    sim().StepSeconds(0.45f);
    EXPECT_TRUE(plays().empty());
    sim().StepSeconds(0.1f);
    ASSERT_EQ(plays().size(), 2u);
    EXPECT_EQ(plays()[0].clip->name(), "levelPassed2");
    EXPECT_FLOAT_EQ(plays()[0].volume, 1.3f);
    EXPECT_EQ(plays()[1].clip->name(), "levelPassed1");
    EXPECT_FLOAT_EQ(plays()[1].volume, 1.2f);
    EXPECT_EQ(plays()[0].frame, plays()[1].frame) << "one chord";
    EXPECT_NEAR(plays()[0].time, 0.5, 1.0 / 60 + 1e-6);

    audio().PlayLevelPassedDelayed();
    // The request was accepted with sound on, so silence here means the setting is read again when
    // the wait ends.
    data().SetSound(false);  // switched off while the fanfare waits
    sim().StepSeconds(1);
    EXPECT_EQ(plays().size(), 2u);
}

TEST_F(AudioManagerTest, FootstepsAlternateEveryPauseUntilStoppedAndHeedTheSoundSetting) {
    audio().footstepPause = 0.25f;
    audio().StartPlayFootstep();
    // Steps fall at about 0, 0.25, 0.5, 0.75 and 1 s; the sixth would come at 1.25 s, after this
    // stretch.
    sim().StepSeconds(1.1f);
    std::vector<std::string> steps;
    for (std::size_t i = 0; i < plays().size(); ++i)
        steps.push_back(plays()[i].clip->name());
    EXPECT_EQ(steps, (std::vector<std::string>{"footstep1", "footstep2", "footstep1", "footstep2",
                                               "footstep1"}));
    // Each step is held to within one frame of its ideal time counted from the start, so a drift
    // of a frame per pause would add up and fail.
    for (std::size_t i = 0; i < plays().size(); ++i)
        EXPECT_NEAR(plays()[i].time, 0.25 * static_cast<double>(i), 1.0 / 60 + 1e-6) << i;

    data().SetSound(false);  // mid-walk: the steps go quiet ...
    sim().StepSeconds(0.5f);
    EXPECT_EQ(plays().size(), 5u);
    data().SetSound(true);  // ... and come back
    // Nothing restarts the routine, so it must have kept running while silent. The clock goes from
    // 1.6 to 1.9 s, which takes in the step due at about 1.75 s.
    sim().StepSeconds(0.3f);
    EXPECT_GT(plays().size(), 5u);

    audio().StopPlayFootstep();
    const std::size_t stopped = plays().size();
    sim().StepSeconds(1);
    EXPECT_EQ(plays().size(), stopped);
}

// A bare boy whose bat tip the test moves by hand, frame by frame.
class WooshTest : public AudioManagerTest {
protected:
    engine::Transform& NewBoyWithTip(const engine::Vector3& at) {
        engine::Ref<game::Boy> boy;
        engine::Ref<engine::Transform> tip;
        scene().Build([&] {
            engine::GameObject& boyObject = sim().Create("Boy", at);
            engine::GameObject& bat =
                sim().Create("Bat", at + engine::Vector3(0, 0, 2), &boyObject.transform());
            tip = sim()
                      .Create("Bat Tip", at + engine::Vector3(0, 0, 3.6f), &bat.transform())
                      .transform();
            boy = boyObject.AddComponent<game::Boy>();
            boy->bitTransform = bat.transform();
            boy->bitTip = tip;
        });
        data().SetBoy(boy);
        return *tip;
    }

    // Moves the tip sideways at `speed` m/s for `frames` frames; the wooshes played meanwhile.
    int Swing(engine::Transform& tip, float speed, int frames) {
        const std::size_t before = plays().size();
        for (int i = 0; i < frames; ++i) {
            // Moved before the step so that the frame sees the new place; at 40 m/s that is about
            // 0.67 units a frame.
            tip.SetPosition(tip.position() + engine::Vector3(speed / 60, 0, 0));
            sim().StepFrames(1);
        }
        for (std::size_t i = before; i < plays().size(); ++i) {
            EXPECT_PRED2(ClipMatches, plays()[i].clip->name(), "wooshs/*");
        }
        return static_cast<int>(plays().size() - before);
    }
};

TEST_F(WooshTest, FastSwingsOfTheBatTipWooshAtMostOncePerDelay) {
    engine::Transform& tip = NewBoyWithTip({0, 1, 0});
    audio().wooshTipSpeed = 20;
    audio().wooshDelay = 0.5f;
    EXPECT_EQ(Swing(tip, 40, 30), 0) << "not started: no drag";
    audio().StartPlayWoosh();
    struct Stretch {
        const char* what;
        float speed;
        int frames, wooshes;
    };
    // The rows run in order on one running routine. Against the threshold of 20, a drag at 15
    // stays quiet; a second at 40 has room for a woosh at the start and one about half a second
    // later. Resting for 40 frames, about 0.67 s, outlasts the 0.5 s delay, so the two-frame flick
    // can sound at once.
    const Stretch stretches[] = {
        {"a slow drag", 15, 60, 0},
        {"a second of fast swinging", 40, 60, 2},
        {"resting", 0, 40, 0},
        {"a flick after the rest", 30, 2, 1},
    };
    for (const Stretch& stretch : stretches)
        EXPECT_EQ(Swing(tip, stretch.speed, stretch.frames), stretch.wooshes) << stretch.what;

    // A new boy far away is a fresh measurement, not a swing across the sea.
    engine::Transform& other = NewBoyWithTip({50, 1, 0});
    sim().StepFrames(40);
    EXPECT_EQ(Swing(other, 0, 5), 0);
    // The same speed and length of swing that gave two wooshes above must give none once the
    // routine is stopped.
    audio().StopPlayWoosh();
    EXPECT_EQ(Swing(other, 40, 60), 0) << "stopped with the drag";
}

}  // namespace
