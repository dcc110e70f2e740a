// Whole rounds of the real game, played by the bot through the pointer alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "game/audio/AudioManager.h"
#include "game/world/Level.h"
#include "sim/AutoplayRun.h"
#include "tests/e2e/PlayTest.h"

namespace {

using e2e_test::PlayTest;

// The bot does all the playing here, through PlayUntil and PlayUntilScreen. A failed ASSERT leaves
// the test at once, since the values after it would belong to a state never reached, while a
// failed EXPECT lets the remaining checks still report.
TEST_F(PlayTest, AFreshProfileOpensOnTheOnboardingLevelAndPlaysItToItsPass) {
    Open();
    ASSERT_TRUE(PlayUntil([&] { return data().CurrentLevel() != nullptr; }, 1));
    EXPECT_TRUE(data().isOnBoardingLevel);
    // Copied before the play, because the check after the pass needs the value from the start. The
    // exact comparison of floats is sound, as an untouched value stays equal to its copy.
    const float lives = data().boyCurrentLifes;

    ASSERT_TRUE(PlayUntilScreen(Screen::LevelPassed, 120)) << "the onboarding never passed";
    EXPECT_TRUE(data().OnBoardingPassed());
    EXPECT_GE(data().HitCount(), data().needBallsToPass);
    EXPECT_EQ(data().hittedBallsInOnboarding, 0) << "cleared for a later onboarding";
    EXPECT_EQ(data().boyCurrentLifes, lives) << "the onboarding costs no lives";
    EXPECT_GT(data().Score(), 0);
    EXPECT_EQ(data().Level(), 1);

    // Next: level 1 again, now as a normal level, with the score carried over.
    const int score = data().Score();
    // The playing goes on from the pass screen, so the bot itself presses next. The score has to
    // be copied before this call, as afterwards there is only the new round's to read.
    ASSERT_TRUE(PlayUntilScreen(Screen::Playing, 5));
    EXPECT_FALSE(data().isOnBoardingLevel);
    EXPECT_EQ(data().Level(), 1);
    EXPECT_EQ(data().Score(), score);
    EXPECT_TRUE(data().boyIsPlaying);
}

// With the onboarding skipped on a fresh profile the round stays an onboarding round, on the
// first easy layout, which has no onboarding spawn point: its ships fire instead, and the
// onboarding's count of bat hits passes the level.
TEST_F(PlayTest, PlayWithTheOnboardingSkippedFiresFromTheShipsAndReachesThePass) {
    Open();
    // The flag goes in before the wait for the level, so the first frames played here already run
    // with it.
    data().DEBUG_noOnboarding = true;
    ASSERT_TRUE(PlayUntil([&] { return data().CurrentLevel() != nullptr; }, 1));
    EXPECT_TRUE(data().isOnBoardingLevel);
    EXPECT_FALSE(data().CurrentLevel()->OnBoardingBallSpawnPoint());
    ASSERT_TRUE(PlayUntilScreen(Screen::Playing, 2)) << "the bot pressed play";
    // Waited for apart from the pass, so that silent ships and a bot that misses fail with
    // different messages.
    ASSERT_TRUE(PlayUntil([&] { return data().BallsSpawned() > 0; }, 20)) << "nothing was fired";

    ASSERT_TRUE(PlayUntilScreen(Screen::LevelPassed, 120)) << "the level never passed";
    EXPECT_TRUE(data().OnBoardingPassed());
    EXPECT_GE(data().HitCount(), data().needBallsToPass);
    EXPECT_GT(data().BallsSpawned(), 0);
}

TEST_F(PlayTest, ATwoZoneLevelIsPassedAcrossItsBridgeAndNextKeepsTheScore) {
    // Level 1 asked for by number is a normal level behind the title screen, whereas Open()
    // without a number gives a fresh profile its onboarding.
    Open(1);
    ASSERT_TRUE(PlayUntilScreen(Screen::Title, 2)) << "a normal level opens on the title screen";
    ASSERT_TRUE(PlayUntilScreen(Screen::Playing, 2)) << "play starts the round";
    // Held to the end: the zone checks follow this one level, and the last check compares it with
    // the level that next brings.
    engine::Ref<game::Level> level = data().CurrentLevel();
    ASSERT_TRUE(level);
    // The second of the two zones has currentZone 1 while finalZone is 2, so finalZone acts as a
    // count and not as the last index.
    ASSERT_EQ(level->finalZone, 2);
    const float firstZoneDepth = boy().transform().position().z;

    // Both conditions are needed. The zone number alone could change while he is still on the
    // bridge, where boyIsPlaying is false, and his depth would then be read in mid-walk.
    ASSERT_TRUE(PlayUntil([&] { return level->currentZone == 1 && data().boyIsPlaying; }, 120))
        << "the first zone was never cleared and crossed";
    const float secondZoneDepth = boy().transform().position().z;
    EXPECT_GT(secondZoneDepth, firstZoneDepth + 5) << "he walked the bridge to the next island";
    engine::Ref<engine::Transform> island = level->CurrentPlayPos();
    ASSERT_TRUE(island);
    EXPECT_NEAR(secondZoneDepth, island->position().z, 1.5) << "and stands at its player point";

    ASSERT_TRUE(PlayUntilScreen(Screen::LevelPassed, 120)) << "the second zone never passed";
    EXPECT_EQ(data().Level(), 1) << "the level goes up only with the next button";
    EXPECT_GE(data().BestScore(), data().Score());
    const int score = data().Score();
    EXPECT_GT(score, 0);

    ASSERT_TRUE(PlayUntilScreen(Screen::Playing, 5));
    EXPECT_EQ(data().Level(), 2);
    EXPECT_EQ(data().Score(), score) << "next keeps the score";
    EXPECT_TRUE(data().boyIsPlaying);
    EXPECT_NE(data().CurrentLevel(), level) << "a new level was built";
}

TEST_F(PlayTest, ThreeBallsToTheBodyEndTheRoundAndRestartReplaysTheLevelFromNothing) {
    // Its first island asks enough hits that the balls already batted cannot pass it.
    Open(3);
    // He must score before the balls are turned on him: the zero after the restart proves a reset
    // only if the score was above zero before it.
    ASSERT_TRUE(PlayUntil([&] { return data().Score() > 0; }, 60)) << "the bot scores first";
    AimEveryBallAtTheBoy();
    TurnHisBack();
    // This steps the simulation without the bot, which would otherwise go on steering him and
    // could bat the balls away.
    ASSERT_TRUE(sim().StepUntil([&] { return !data().boyIsAlive; }, 60))
        << "the balls never brought him down";
    // The wait ends as soon as the screen is up, before the bot presses restart, so the lost
    // round's values can still be read below.
    ASSERT_TRUE(PlayUntilScreen(Screen::GameOver, 1));
    EXPECT_FALSE(data().boyIsAlive);
    EXPECT_TRUE(data().boyWasKilled);
    EXPECT_LE(data().boyCurrentLifes, 0);
    EXPECT_EQ(data().ReasonPlayerDied(), "natural");
    EXPECT_GE(data().UserHitCount(), 3);
    EXPECT_GT(data().Score(), 0) << "the game-over screen still shows the round's score";

    // Taken between the loss and the restart, so that the comparison below sets the lost round's
    // level against the new one.
    engine::Ref<game::Level> level = data().CurrentLevel();
    ASSERT_TRUE(PlayUntilScreen(Screen::Playing, 5)) << "restart starts the round again";
    EXPECT_EQ(data().Level(), 3) << "restart keeps the level";
    EXPECT_EQ(data().Score(), 0) << "and zeroes the score";
    EXPECT_NE(data().CurrentLevel(), level);
    EXPECT_TRUE(data().boyIsAlive);
    EXPECT_TRUE(data().boyIsPlaying);
    EXPECT_FALSE(data().boyWasKilled);
    EXPECT_EQ(data().boyCurrentLifes, data().BoyBasicLifes());
    EXPECT_EQ(data().UserHitCount(), 0) << "a new round counts afresh";
}

TEST_F(PlayTest, ABombToTheBodyEndsTheRoundAtOnce) {
    // Level 5 owes the first bomb; every shot a bomb, so whichever reaches him first is one.
    Open(5);
    data().bombSpawnChance = 1;
    // Set before play starts, so that the very first shot is already aimed at him.
    AimEveryBallAtTheBoy();
    // The bot is needed to press play, so his back is turned only after this. The StepUntil below
    // has no bot and would wait on the title screen for ever.
    ASSERT_TRUE(PlayUntilScreen(Screen::Playing, 5));
    TurnHisBack();
    ASSERT_TRUE(sim().StepUntil([&] { return !data().boyIsAlive; }, 60))
        << "the bomb never reached him";
    ASSERT_TRUE(PlayUntilScreen(Screen::GameOver, 1));
    EXPECT_EQ(data().ReasonPlayerDied(), "bomb");
    EXPECT_GE(data().BombsSpawned(), 1);
    // Exactly one, where the plain balls of the test before needed at least three: the first blow
    // took all the lives.
    EXPECT_EQ(data().UserHitCount(), 1) << "one bomb is enough, whatever the lives";
    EXPECT_EQ(data().boyCurrentLifes, 0);
    EXPECT_FALSE(data().boyIsAlive);
}

// The game clears its statistics with every new round; the run's totals must hold all of them.
TEST_F(PlayTest, AnAutoplayRunAddsUpTheStatisticsOfEveryRound) {
    Open();
    sim::HeadlessAutoplayHost host(sim().host());
    // The run drives the same world and host as the fixture, so nothing may be played before it:
    // the frame check below expects every frame the host counted to belong to the run.
    sim::AutoplayRun run(world(), host);
    const sim::AutoplaySummary summary =
        run.Play(3, sim::AutoplayRun::FrameLimitFor(sim::AutoplayRun::RoundLimitFor(3)));
    // A run cut short by its frame limit would make the totals below meaningless, so the test
    // stops here.
    ASSERT_TRUE(summary.finished);
    EXPECT_EQ(summary.levelsPassed, 3);
    EXPECT_EQ(summary.rounds, 3);
    EXPECT_EQ(summary.gameOvers, 0);
    EXPECT_EQ(summary.frames, sim().host().CostReport().frames);
    EXPECT_EQ(summary.score, data().Score());
    EXPECT_EQ(summary.bestScore, data().BestScore());

    // Every perfect hit and every blow to the boy has its own sound: an independent tally.
    const auto& played =
        dynamic_cast<engine::NullAudioBackend&>(world().Service<engine::AudioSystem>().backend());
    const game::AudioManager& sounds = *data().AudioManager();
    const int perfectSounds = played.CountOf(sounds.perfect->name());
    int hurtSounds = 0;
    // A blow may sound as any one of several clips, so their counts are added: two plays of one
    // and one of another make three blows.
    for (const auto& clip : sounds.maleHurts)
        hurtSounds += played.CountOf(clip->name());
    EXPECT_EQ(summary.totals.perfectHits, perfectSounds);
    EXPECT_EQ(summary.totals.boyHits, hurtSounds);
    // Strictly more, because data() holds just the round now on. Totals that kept only the last
    // round would be equal and fail here.
    EXPECT_GT(summary.totals.perfectHits, data().PerfectHitCount()) << "more than the last round";
    EXPECT_GE(summary.totals.hits, summary.totals.perfectHits);
    EXPECT_GE(summary.totals.hits, data().needBallsToPass) << "the onboarding's hits are in";
    // A hit needs something fired to bat, so hits can at most equal the balls and bombs together.
    EXPECT_GE(summary.totals.ballsSpawned + summary.totals.bombsSpawned, summary.totals.hits);
}

}  // namespace
