/*
 * Checks what follows from each kind of hit: points, streak, zone counts, lives, sounds,
 * vibration, best score and slow motion. Most tests call the hit methods of core() directly
 * instead of waiting for balls to fly, then read the results from the shared game data, the UI and
 * the recorders. RestartButton gives table rows a fresh round, so whatever a row needs inside the
 * round, such as a score or a zone limit, is set after it. The slow motion tests go on to step
 * frames and follow the time scale back to 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/services/Vibrator.h"
#include "game/ui/FloatingScore.h"
#include "game/ui/OnBoardingBar.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/ui/ScoreUI.h"
#include "tests/game/flow/RoundTest.h"
#include "tests/support/RecordingHaptics.h"

namespace {

using flow_test::RoundTest;

class HitOutcomesTest : public RoundTest {
protected:
    // "P" a perfect hit, "B" a plain batted ball (its streak reset, then the hit), "X<n>" a bomb
    // reaching a ship that still needed n hits.
    void Event(const std::string& event) {
        // Two units ahead of the boy along z.
        const engine::Vector3 at = theBoy().transform().position() + engine::Vector3(0, 0, 2);
        if (event == "P") {
            core().PerfectHit(at);
        } else if (event == "B") {
            // Puts the streak back to 1 first, so that a batted ball earns the bare level.
            core().ResetPerfect();
            core().BallHit(at);
        } else {
            // The digits after the X are the ship's remaining hits; std::stoi throws if there are
            // none.
            core().BombHitShip(std::stoi(event.substr(1)));
        }
    }
    // The label of the newest floating score.
    std::string LastFloatingScore() {
        // The newest score is taken to be the last child. An empty parent gives "none", which
        // matches no expected label.
        const auto& labels = ui().PerfectScoringUI()->scoreParent->children();
        if (labels.empty()) return "none";
        return labels.back()->gameObject().GetComponent<game::FloatingScore>()->_text->text;
    }
};

// A perfect hit raises the streak before it scores: at level 4 the first earns 4 * 2 and the
// second 4 * 3, then a plain ball falls back to 4. A bomb earns level * streak * ships * 2, so X3
// at level 6 with a streak of 2 gives 72.
TEST_F(HitOutcomesTest, EachHitScoresTheLevelTimesTheStreak) {
    struct Case {
        int level;
        std::string events;
        std::vector<int> points;
        // Hits the zone has counted at the end: one per batted ball, n - 1 more per bomb.
        float zoneHits;
    };
    const Case cases[] = {
        {4, "P P B", {8, 12, 4}, 3},
        {6, "P X3", {12, 72}, 3},
        {1, "B B", {1, 1}, 2},
        {9, "B P P P B", {9, 18, 27, 36, 9}, 5},
        {12, "X1 P X4", {24, 24, 192}, 4},
    };
    Start(2, true);
    for (const Case& c : cases) {
        std::ostringstream trace;
        trace << "level " << c.level << ": " << c.events;
        SCOPED_TRACE(trace.str());
        data().SetLevel(c.level);
        core().RestartButton();
        // A zone that outlasts every row.
        level().zoneNeedBallsToHit[0] = 1000;
        std::istringstream events(c.events);
        std::string event;
        // The points drive the loop, so each row needs as many events as points; an extra event
        // would never run.
        for (int points : c.points) {
            events >> event;
            // Only the gain is compared, so earlier hits of the row don't matter.
            const int before = data().Score();
            Event(event);
            EXPECT_EQ(data().Score() - before, points) << event;
            EXPECT_EQ(LastFloatingScore(),
                      "+" + std::to_string(points) + (event[0] == 'X' ? "!" : ""));
        }
        // The count belongs to one row alone, which also shows that the restart cleared the
        // previous row's hits.
        EXPECT_EQ(level().zoneBallsHitted[0], c.zoneHits);
        EXPECT_TRUE(data().BoyIsPlaying());
    }
}

// At the top level a long streak and a bomb reach the int range: scores and counts stop at its
// top instead of wrapping round.
TEST_F(HitOutcomesTest, ScoresAndSessionsStopAtTheTopOfTheirRange) {
    constexpr int kTop = std::numeric_limits<int>::max();
    struct Case {
        const char* events;
        int scoreBefore;
        int perfectBefore;
        int scoreAfter;
    };
    // The last two rows reach the top only if kHighestLevel is at least 100000: at that level X3
    // earns 3 * 2 * 100000 = 600000 and a plain ball 100000, exactly what is missing.
    const Case cases[] = {
        {"B", kTop - 5, 1, kTop},       {"P", 0, kTop / 2, kTop},      {"X40", 0, 30000, kTop},
        {"X3", kTop - 600000, 1, kTop}, {"B", kTop - 100000, 1, kTop},
    };
    Start(2, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        data().SetLevel(game::GameData::kHighestLevel);
        core().RestartButton();
        level().zoneNeedBallsToHit[0] = 1000;
        // Score and streak are set after the restart so that it can't replace them.
        data().SetScore(c.scoreBefore);
        data().SetPerfect(c.perfectBefore);
        Event(c.events);
        EXPECT_EQ(data().Score(), c.scoreAfter);
    }

    // A restart normally adds a session; at the top of the range the count has to stay there.
    data().SetSession(kTop);
    core().RestartButton();
    EXPECT_EQ(data().Session(), kTop);
}

TEST_F(HitOutcomesTest, TheOnboardingCountsItsHitsAndPassesOnTheLastOne) {
    // Set before Start so that the onboarding begins with three hits to make.
    data().needBallsToPass = 3;
    Start(1, false);
    ASSERT_TRUE(data().isOnBoardingLevel);
    // Kept as a float so that (i + 1) / need below is not an integer division.
    const float need = data().NeedBallsToPassOnBoarding();
    const struct {
        const char* event;
        int points;
    } hits[] = {{"B", 1}, {"P", 2}, {"B", 1}};
    for (int i = 0; i < 3; ++i) {
        const int before = data().Score();
        Event(hits[i].event);
        EXPECT_EQ(data().Score() - before, hits[i].points);
        // The last hit is left out because passing the onboarding puts its counter back to 0.
        if (i < 2) {
            EXPECT_EQ(data().HittedBallsInOnboarding(), i + 1);
            EXPECT_FLOAT_EQ(ui().OnBoardingBar()->progressStripe->fillAmount(), (i + 1) / need);
            EXPECT_TRUE(data().BoyIsPlaying());
        }
    }
    // The last hit passes the zone and the level in one go.
    EXPECT_FALSE(data().BoyIsPlaying());
    EXPECT_FALSE(input().canControl);
    EXPECT_TRUE(data().OnBoardingPassed());
    EXPECT_EQ(data().HittedBallsInOnboarding(), 0);
    // The whole round's score, 1 + 2 + 1, becomes the best score.
    EXPECT_EQ(data().BestScore(), 4);
    EXPECT_EQ(data().Perfect(), 1);
    // The onboarding level counts nothing in its zone.
    EXPECT_EQ(level().zoneBallsHitted[0], 0);
}

// A round starts with three lives. Each ball takes one and pushes the boy back one unit, so two
// balls leave 1 life and a push of 2. God mode stops both effects of a ball, but a bomb still
// takes all lives.
TEST_F(HitOutcomesTest, BallsOnTheBoyCostLivesAndABombEndsTheRound) {
    struct Case {
        const char* name;
        bool godMode;
        int ballsOnTheBoy;
        bool thenABomb;
        float lifesLeft;
        bool alive;
        float pushedBack;  // by the staggers
    };
    const Case cases[] = {
        {"two balls", false, 2, false, 1, true, 2},
        {"three balls", false, 3, false, 0, false, 2},
        {"god mode", true, 5, false, 3, true, 0},
        {"god mode and a bomb", true, 1, true, 0, false, 0},
        {"a bomb", false, 0, true, 0, false, 0},
    };
    Start(2, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data().DEBUG_godMode = c.godMode;
        core().RestartButton();
        // Starts above 1 so that the reset by the first ball shows.
        data().SetPerfect(3);
        const float startZ = theBoy().transform().position().z;
        for (int i = 0; i < c.ballsOnTheBoy; ++i) {
            core().BoyHit();
            EXPECT_EQ(data().Perfect(), 1);
            sim().StepSeconds(0.6f);  // each stagger runs its course
        }
        if (c.thenABomb) core().BombBoyHit();
        EXPECT_EQ(data().BoyCurrentLifes(), c.lifesLeft);
        EXPECT_EQ(data().boyIsAlive, c.alive);
        // Hits are counted in god mode too, even though they cost nothing.
        EXPECT_EQ(data().UserHitCount(), c.ballsOnTheBoy + (c.thenABomb ? 1 : 0));
        // A dead boy's position is not compared, so pushedBack has no effect in those rows.
        if (c.alive) {
            EXPECT_NEAR(startZ - theBoy().transform().position().z, c.pushedBack, 1e-3);
        }
    }
}

TEST_F(HitOutcomesTest, TheHurtSoundComesFirstInTheFrameOfTheHit) {
    Start(2, true);
    input().PlayButtonPressed();
    // A recorded sound is known by its clip's name. Hurts and bat hits come from lists, so any
    // clip of the right list will do.
    auto from = [](const std::vector<game::AudioManager::Clip>& clips, const std::string& name) {
        for (const auto& clip : clips) {
            if (clip->name() == name) return true;
        }
        return false;
    };
    // Remembers how many sounds came before, so that SoundsSince returns just those of the hit. No
    // frame is stepped in between: the sounds must start within the call itself.
    std::size_t first = sounds().plays().size();
    core().BoyHit();
    std::vector<std::string> played = SoundsSince(first);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_TRUE(from(audio().maleHurts, played[0])) << played[0];
    EXPECT_TRUE(from(audio().bitHits, played[1])) << played[1];

    first = sounds().plays().size();
    core().BombBoyHit();
    played = SoundsSince(first);
    // A bomb may play further sounds, so only the first two are fixed.
    ASSERT_GE(played.size(), 2u);
    EXPECT_TRUE(from(audio().maleHurts, played[0])) << played[0];
    EXPECT_EQ(played[1], audio().bombExplosion->name());
}

TEST_F(HitOutcomesTest, APerfectHitCutsTheWooshOfTheDrag) {
    Play();
    const float width = static_cast<float>(world().screen().width());
    // The press needs a frame of its own, because the drag is measured from where it landed. The
    // move then covers 0.2 of the width, enough to start the woosh.
    world().input().PointerPressed({0.5f * width, 100});
    sim().StepFrames(1);
    world().input().PointerMoved({0.7f * width, 100});
    sim().StepFrames(1);
    ASSERT_TRUE(input().wooshPlaying);
    core().PerfectHit(theBoy().transform().position());
    EXPECT_FALSE(input().wooshPlaying);
    EXPECT_FALSE(audio().wooshRoutine().running());
}

// Each moment felt in the hand gives its own pulse, once, and none with the switch off.
TEST_F(HitOutcomesTest, HitsHurtsAndBombsVibrateByTheirWeightWhenTheSwitchIsOn) {
    Play();
    // Replaces the platform's haptics with a recorder, so pulses can be counted without a device.
    auto& motor = testing_support::RecordingHaptics::InstallOn(world().platform().haptics());
    const game::Vibrator& vibrator = *scene().FindObjectOfType<game::Vibrator>();
    struct Moment {
        const char* name;
        std::function<void()> happen;
        game::Vibrator::Pulse pulse;
    };
    const Moment moments[] = {
        {"batted ball", [&] { Event("B"); }, vibrator.battedBall},
        {"perfect hit", [&] { Event("P"); }, vibrator.perfectHit},
        {"bomb on a ship", [&] { Event("X2"); }, vibrator.bomb},
        {"ball on the boy", [&] { core().BoyHit(); }, vibrator.hurt},
        {"bomb on the boy", [&] { core().BombBoyHit(); }, vibrator.bomb},
    };
    for (bool on : {false, true}) {
        data().SetVibration(on);
        for (const Moment& moment : moments) {
            SCOPED_TRACE(std::string(moment.name) + (on ? ", switch on" : ", switch off"));
            // Every moment gets its own round, since a bomb on the boy ends the one it happens in.
            core().RestartButton();
            sim().StepFrames(1);
            // Cleared last, so that pulses from the restart or its frame are not counted.
            motor.rumbles.clear();
            moment.happen();
            if (!on) {
                EXPECT_TRUE(motor.rumbles.empty());
                continue;
            }
            ASSERT_EQ(motor.rumbles.size(), 1u);
            EXPECT_EQ(motor.rumbles[0].milliseconds, moment.pulse.milliseconds);
            EXPECT_FLOAT_EQ(motor.rumbles[0].strength, moment.pulse.strength);
        }
    }
    // Compares the configured strengths themselves, so retuning them must keep this order.
    EXPECT_LT(vibrator.battedBall.strength, vibrator.perfectHit.strength);
    EXPECT_LT(vibrator.perfectHit.strength, vibrator.hurt.strength);
    EXPECT_LT(vibrator.hurt.strength, vibrator.bomb.strength);
}

TEST_F(HitOutcomesTest, ABestScoreIsWrittenOnlyWhenStrictlyBeaten) {
    const struct {
        int best, score;
        int bestAfter;
        bool record;
    } cases[] = {{10, 10, 10, false}, {10, 11, 11, true}, {0, 0, 0, false}, {10, 3, 10, false}};
    Start(2, true);
    input().PlayButtonPressed();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.best) + " against " + std::to_string(c.score));
        // The third row expects the record text hidden right after the second has shown it, so the
        // in-game score is brought back before every row.
        ui().ScoreUI()->ShowInGameScore();
        data().SetBestScore(c.best);
        data().SetScore(c.score);
        data().SetPerfect(4);
        core().ProcessScore();
        EXPECT_EQ(data().BestScore(), c.bestAfter);
        EXPECT_EQ(Shown(ui().ScoreUI()->newRecordText), c.record);
        // Processing the score also ends the streak of 4 set above, record or not.
        EXPECT_EQ(data().Perfect(), 1);
    }
}

// Every value set here differs from its cleared one, so a statistic the restart misses will show.
// Cleared names hold the text "null", not an empty string.
TEST_F(HitOutcomesTest, ANewSceneStartsWithClearedStatistics) {
    Start(2, true);
    data().SetPerfectHitCount(4);
    data().SetHitCount(9);
    data().SetUserHitCount(2);
    data().SetBallsSpawned(12);
    data().SetBombsSpawned(1);
    data().SetSequenceShotSpawned(3);
    data().SetPowerUpSpawned(2);
    data().SetPowerUpPicked(1);
    data().SetReasonPlayerDied("bomb");
    data().SetPowerUpName("clons");
    data().SetUnlockedCharacterName("Coco");
    data().SetUnlockedCharacterID(3);

    core().RestartButton();
    EXPECT_EQ(data().PerfectHitCount(), 0);
    EXPECT_EQ(data().HitCount(), 0);
    EXPECT_EQ(data().UserHitCount(), 0);
    EXPECT_EQ(data().BallsSpawned(), 0);
    EXPECT_EQ(data().BombsSpawned(), 0);
    EXPECT_EQ(data().SequenceShotSpawned(), 0);
    EXPECT_EQ(data().PowerUpSpawned(), 0);
    EXPECT_EQ(data().PowerUpPicked(), 0);
    EXPECT_EQ(data().ReasonPlayerDied(), "null");
    EXPECT_EQ(data().PowerUpName(), "null");
    EXPECT_EQ(data().UnlockedCharacterName(), "null");
    EXPECT_EQ(data().UnlockedCharacterID(), 0);
}

// ---- Slow motion ----

class SlowMotionTest : public RoundTest {
protected:
    SlowMotionTest() {
        Start(2, true);
        input().PlayButtonPressed();
        // Keeps the perfect hits of these tests from finishing the zone.
        level().zoneNeedBallsToHit[0] = 1000;
    }
    float Scale() { return world().time().timeScale(); }
    // Frames until the time scale is back at 1, checking every frame on the way.
    int FramesToNormal() {
        int frames = 0;
        // The limit of 200 frames ends the loop if time never recovers.
        while (Scale() < 1 && frames < 200) {
            const float before = Scale();
            sim().StepFrames(1);
            ++frames;
            EXPECT_GT(Scale(), before);
            EXPECT_LE(Scale(), 1.0f);
            // Physics steps shrink along with time, keeping 0.02 as their length at normal speed.
            EXPECT_FLOAT_EQ(world().time().fixedDeltaTime(), Scale() * 0.02f);
        }
        return frames;
    }
    void PerfectHit() { core().PerfectHit(theBoy().transform().position()); }
};

// Each step turns the scale s into 1.02 * s + 0.005, so s + 0.25 grows by 2 percent. Going from
// 0.28 to 1.25 takes ln(1.25 / 0.28) / ln(1.02), about 75.5, hence 76 steps.
TEST_F(SlowMotionTest, APerfectHitDropsTimeAndItClimbsBackInSeventySixSteps) {
    PerfectHit();
    // The recovery's first step runs at once: 0.03 + 0.03 / 50 + 0.005.
    EXPECT_FLOAT_EQ(Scale(), 0.0356f);
    EXPECT_FLOAT_EQ(world().time().fixedDeltaTime(), 0.0356f * 0.02f);
    // 76 steps: the one at once and 75 frames; the step that crosses 1 is clamped to it.
    EXPECT_EQ(FramesToNormal(), 75);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(world().time().fixedDeltaTime(), 0.02f);
    // A recovery that kept running would move the scale past 1 here.
    sim().StepFrames(5);
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(SlowMotionTest, ASecondPerfectHitStartsTheRecoveryAgain) {
    PerfectHit();
    sim().StepFrames(40);
    // By now 41 steps have brought the scale to about 0.38, so the second drop is plain to see.
    ASSERT_GT(Scale(), 0.2f);
    PerfectHit();
    EXPECT_FLOAT_EQ(Scale(), 0.0356f);
    // The full 75 frames also show that the first recovery has stopped: two at once would climb
    // faster.
    EXPECT_EQ(FramesToNormal(), 75);
}

TEST_F(SlowMotionTest, TheLastHitOfALevelSlowsTimeToo) {
    engine::GameObject& ball = sim().Create("Last Ball", {0, 1, 5});
    // Takes the same drop and recovery as a perfect hit, with a ball and a target to look at.
    core().FinalHitCam(ball.transform(), level().CurrentPlayZone()->targets[0]->transform());
    EXPECT_FLOAT_EQ(Scale(), 0.0356f);
    EXPECT_EQ(FramesToNormal(), 75);
}

TEST_F(SlowMotionTest, GameOverReturnsToNormalTimeAtOnce) {
    PerfectHit();
    sim().StepFrames(10);
    // Makes sure the bomb falls while time is still slowed.
    ASSERT_LT(Scale(), 1.0f);
    core().BombBoyHit();
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(world().time().fixedDeltaTime(), 0.02f);
    // The recovery finds normal time at its next step and ends without touching it.
    for (int frame = 0; frame < 5; ++frame) {
        sim().StepFrames(1);
        EXPECT_EQ(Scale(), 1.0f);
        EXPECT_EQ(world().time().fixedDeltaTime(), 0.02f);
    }
}

}  // namespace
