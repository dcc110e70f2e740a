/*
 * Plays whole rounds in the real scene and checks what each step leaves behind: the data, the
 * controls, the screens, the log and the sounds. The fixture writes a profile before the first
 * frame, because that frame builds the level from it. The tests then press buttons through the
 * input object or report hits straight to the round controller, so no test has to aim a ball. Time
 * moves only when a test steps it, so checks placed right after a call see what that call did by
 * itself. Parameterised suites cover set-up, bridge variants and interrupted walks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "game/audio/AudioManager.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/OnBoardingBar.h"
#include "game/ui/SettingsUI.h"
#include "game/world/Bridge.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/game/flow/RoundTest.h"

namespace {

using flow_test::RoundTest;

// ---- Set-up ----

enum class Layout { Onboarding, Easy, Later };

// The fields up to noOnboarding are what the test feeds in; those after them are what it expects
// back.
struct SetUpCase {
    const char* name;
    int level;
    bool onboardingPassed;
    // A debug switch written into the game data, separate from the saved onboardingPassed flag.
    bool noOnboarding;
    // What the first frame leaves.
    Layout layout;
    // Not the same as playing the onboarding: in the noOnboarding row it stays true while an easy
    // level is built.
    bool isOnBoardingLevel;
    // Whether the first frame starts the round by itself. Control, the session count and the tap
    // sound are all expected to follow it.
    bool playing;
    float lifes;
};

// Test listings name the case rather than dumping its bytes.
void PrintTo(const SetUpCase& row, std::ostream* out) {
    *out << row.name;
}

// A parameterised suite needs a fixture that is also a parameter interface, so the shared fixture
// is combined with one for this row type.
class RoundSetUpTest : public RoundTest, public ::testing::WithParamInterface<SetUpCase> {
protected:
    // Call it after Start, so that the data answers for the level the profile has just selected.
    std::string TemplateName(Layout layout) {
        switch (layout) {
            case Layout::Onboarding:
                return data().OnBoardingLevel().name();
            case Layout::Easy:
                return data().CurrentEasyLevelPrefab().name();
            case Layout::Later:
                return data().CurrentLevelPrefab().name();
        }
        // Reached only by a value outside the enum, which would otherwise run off the end of the
        // function.
        return "";
    }
};

TEST_P(RoundSetUpTest, TheFirstFrameBuildsTheProfilesLevel) {
    const SetUpCase& c = GetParam();
    // This switch and the flag below have to be in place before Start, since the frame it steps is
    // the one under test.
    data().DEBUG_noOnboarding = c.noOnboarding;
    // Seeded with true so that a cleared flag can be told from an untouched one: a normal level
    // must reset it, the onboarding round leaves it standing.
    data().boyWasKilled = true;
    Start(c.level, c.onboardingPassed);

    EXPECT_EQ(level().gameObject().name, TemplateName(c.layout));
    EXPECT_EQ(data().isOnBoardingLevel, c.isOnBoardingLevel);
    EXPECT_EQ(data().BoyIsPlaying(), c.playing);
    EXPECT_EQ(input().canControl, c.playing);
    // A round that waits for the play button has not been counted yet, so the session stays at 0
    // and no tap has sounded.
    EXPECT_EQ(data().Session(), c.playing ? 1 : 0);
    EXPECT_EQ(Taps(), c.playing ? 1 : 0);
    EXPECT_EQ(data().BoyCurrentLifes(), c.lifes);
    // The onboarding bar replaces the level bar only for the onboarding level itself.
    const bool onboardingRound = c.isOnBoardingLevel && !c.noOnboarding;
    // For the noOnboarding row this is true && !true, so the bar must stay hidden although the
    // level flag is set.
    EXPECT_EQ(Shown(ui().OnBoardingBar()->onBoardingBarTab), onboardingRound);
    if (onboardingRound) {
        EXPECT_EQ(ui().OnBoardingBar()->progressStripe->fillAmount(), 0.0f);
    }
    EXPECT_EQ(data().boyWasKilled, onboardingRound);
    // The main screen's play button waits for every level but the onboarding one.
    if (!c.isOnBoardingLevel) {
        // The noOnboarding row skips this check, as its level flag is true, even though its round
        // also waits for play.
        EXPECT_TRUE(ui().mainUI->IsActive());
    }
    EXPECT_EQ(world().time().targetFrameRate(), 60);
    EXPECT_EQ(world().time().vSyncCount(), 0);  // -1 asked, the engine keeps it at 0 or more
    // An assertion rather than an expectation, because the following lines dereference the
    // conditions.
    ASSERT_TRUE(publisher().interstitialConditions());
    EXPECT_EQ(publisher().interstitialConditions()->secondsBeforeFirst, 30);
    EXPECT_EQ(publisher().interstitialConditions()->secondsBetween, 30);
    EXPECT_EQ(publisher().interstitialConditions()->gamesBetween, 3);
    EXPECT_TRUE(publisher().bannerShown());

    // Only a started round shoots: the onboarding from its first frame, a normal level once
    // play is pressed.
    sim().StepSeconds(6);
    // Comparing two booleans tests both directions: the fresh profile must have fired within the
    // six seconds, and the other rows must not have.
    EXPECT_EQ(data().BallsSpawned() > 0, c.playing);
}

// The rows sit on the borders between cases. Level 5 is the last easy one and level 6 the first
// later one; level 1 gives five lives and level 2 three. The level2 row leaves the onboarding
// unpassed to show that it belongs to level 1 alone. The names become part of the test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Profiles, RoundSetUpTest,
    ::testing::Values(SetUpCase{"fresh", 1, false, false, Layout::Onboarding, true, true, 5},
                      SetUpCase{"noOnboarding", 1, false, true, Layout::Easy, true, false, 5},
                      SetUpCase{"onboardingPassed", 1, true, false, Layout::Easy, false, false, 5},
                      SetUpCase{"level2", 2, false, false, Layout::Easy, false, false, 3},
                      SetUpCase{"level5", 5, true, false, Layout::Easy, false, false, 3},
                      SetUpCase{"level6", 6, true, false, Layout::Later, false, false, 3},
                      SetUpCase{"level31", 31, true, false, Layout::Later, false, false, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Playing ----

TEST_F(RoundTest, PlayStartsTheRound) {
    // Start rather than Play, as the test needs the time between the ships being ready and the
    // button being pressed.
    Start(2, true);
    WaitUntil([&] { return data().targetsReadyToShot; }, "the ships are in place");
    // Two seconds with ready ships and no shot show that readiness alone does not open fire.
    sim().StepSeconds(2);
    EXPECT_EQ(data().BallsSpawned(), 0);

    input().PlayButtonPressed();
    EXPECT_TRUE(data().BoyIsPlaying());
    EXPECT_TRUE(data().boyIsAlive);
    EXPECT_TRUE(input().canControl);
    EXPECT_EQ(data().Session(), 1);
    EXPECT_EQ(Taps(), 1);
    EXPECT_FALSE(ui().mainUI->IsActive());
    // The ships were already in place, so the first shot follows at once.
    sim().StepFrames(1);
    // Exactly one: a single frame has passed since the button.
    EXPECT_EQ(data().BallsSpawned(), 1);
}

// The hits are reported at the boy's own position until the zone has what it needs; the last of
// them must stop play within the same call.
TEST_F(RoundTest, AZonePassedStopsPlayUntilTheBoyHasCrossed) {
    Play();
    // Takes one of the three lives first, so that the life given back for the passed zone shows as
    // 2 becoming 3.
    core().BoyHit();
    ASSERT_EQ(data().BoyCurrentLifes(), 2);
    // Without a ball in the air, the emptied list further down would prove nothing.
    WaitUntil([&] { return !spawner().balls().empty(); }, "a ball is on its way");

    // Read once, so that the bound cannot shift while the hits are being counted.
    const int need = level().CurrentZoneNeedBalls();
    for (int hit = 0; hit < need; ++hit)
        core().BallHit(theBoy().transform().position());

    EXPECT_FALSE(data().BoyIsPlaying());
    EXPECT_FALSE(input().canControl);
    EXPECT_FALSE(data().targetsReadyToShot);
    EXPECT_EQ(data().BoyCurrentLifes(), 3);
    // The spawner lets go of its balls at once, but their objects need time to shrink. That is why
    // the scene itself is only checked after three more seconds.
    EXPECT_TRUE(spawner().balls().empty());
    // The balls shrink away and no new ones come.
    const int spawned = data().BallsSpawned();
    sim().StepSeconds(3);
    EXPECT_EQ(data().BallsSpawned(), spawned);
    EXPECT_EQ(BallsInScene(), 0u);
}

// One bridge variant: cohort and the two switches go in, the log line and thin come out.
struct CrossingCase {
    const char* name;
    const char* cohort;
    bool thinBridge;
    bool coinsOnWideBridge;
    // Cohort, thin switch and the negated coin switch, joined by colons. With an empty cohort, no
    // thin bridge and no coins, the line reads ":False:True".
    const char* logLine;
    // True if the walk takes the controls away and fixes the bat to the boy.
    bool thin;
};

void PrintTo(const CrossingCase& row, std::ostream* out) {
    *out << row.name;
}

// Adds nothing but the parameter type; a suite can carry only one, so it cannot share the set-up
// fixture.
class RoundCrossingTest : public RoundTest, public ::testing::WithParamInterface<CrossingCase> {};

// The walk to the next zone, started as the level does once the bridge is down.
TEST_P(RoundCrossingTest, TheWalkKeepsOrDropsTheControlsByVariant) {
    const CrossingCase& c = GetParam();
    Play();
    // The variant is set after Play and still has to count, so it must be read when the walk
    // begins and not when the level is built.
    data().myCohort = c.cohort;
    data().DEBUG_thinBridge = c.thinBridge;
    data().DEBUG_coinsOnWideBridge = c.coinsOnWideBridge;
    core().ZonePassed();
    // The bat keeps this parent throughout. What changes is the parent of batRoot itself: the boy
    // during a thin crossing, characterRoot before and after it.
    engine::Transform& batRoot = *theBoy().bitRigidbody->transform().parent();
    engine::Transform& characterRoot = *theBoy().transform().parent();
    // Twenty units ahead along z, far enough that the boy is still walking when the controls are
    // checked again after one second.
    const engine::Vector3 next = theBoy().transform().position() + engine::Vector3(0, 0, 20);

    core().MovePlayerToNextZone(next);
    EXPECT_EQ(LogLines(c.logLine), 1u);
    EXPECT_EQ(LogLines("freezeBit"), c.thin ? 1u : 0u);
    EXPECT_FALSE(data().BoyIsPlaying());
    EXPECT_EQ(input().canControl, !c.thin);
    // On the thin bridge the bat is carried along as the boy's child; on the wide one it stays
    // beside him and can still be swung.
    EXPECT_EQ(batRoot.parent() == &theBoy().transform(), c.thin);
    EXPECT_TRUE(audio().footstepRoutine().running());
    // Half-way the disconnection has been applied again several times; the wide bridge keeps
    // the controls through it.
    sim().StepSeconds(1);
    EXPECT_EQ(input().canControl, !c.thin);

    WaitUntil([&] { return data().BoyIsPlaying(); }, "the boy has arrived");
    EXPECT_TRUE(input().canControl);
    // Whichever variant ran, the bat must be back under the character's root on arrival, or it
    // would go on moving as the boy's child.
    EXPECT_EQ(batRoot.parent(), &characterRoot);
    EXPECT_NEAR(theBoy().transform().position().z, next.z, 1e-4f);
    EXPECT_FALSE(audio().footstepRoutine().running());
    // Still the same count as at the start, so the freeze was applied once and not again during
    // the walk.
    EXPECT_EQ(LogLines("freezeBit"), c.thin ? 1u : 0u);
    // Passing a zone clears the ships' readiness, so it is reported by hand here before shooting
    // is expected to resume.
    core().TargetsOnPosition();
    WaitUntil([&] { return !spawner().balls().empty(); }, "shooting resumes");
}

// Each row after the first changes a single setting of the wide one, and each such change is
// enough to make the crossing thin.
INSTANTIATE_TEST_SUITE_P(
    Variants, RoundCrossingTest,
    ::testing::Values(CrossingCase{"wide", "", false, true, ":False:False", false},
                      CrossingCase{"thinSwitch", "", true, true, ":True:False", true},
                      CrossingCase{"noCoins", "", false, false, ":False:True", true},
                      CrossingCase{"noRunner", "NoRunner", false, true, "NoRunner:False:False",
                                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// Two zones through their ships' sinking, the bridge and the walk, to the level passed.
TEST_F(RoundTest, ALevelOfTwoZonesPlaysThroughItsBridgeToLevelPassed) {
    // A rotation of the test's own, set before play, so that the bridge framing can be recognised
    // when the camera reaches it.
    const engine::Vector3 bridgeRotation(35, 20, 0);
    camera().bridgeRotation = bridgeRotation;
    Play(2);
    // finalZone is a count while currentZone is an index from zero: after the first of the two
    // zones, currentZone is 1.
    ASSERT_EQ(level().finalZone, 2);

    PassZone();
    // The number of plays so far is also the index of the next one, so SoundsSince leaves out
    // everything heard before this point.
    const std::size_t beforeTheWalk = sounds().plays().size();
    EXPECT_FALSE(data().BoyIsPlaying());
    sim().StepSeconds(0.6f);
    EXPECT_TRUE(
        math_expect::SameRotation(camera().transform().rotation(), engine::Euler(bridgeRotation)));
    WaitUntil([&] { return data().BoyIsPlaying(); }, "the boy has crossed");
    const std::vector<std::string> walk = SoundsSince(beforeTheWalk);
    // Lower bounds, because the exact number of steps depends on the length and pace of the walk.
    EXPECT_GE(std::count(walk.begin(), walk.end(), audio().footstep1->name()), 2) << "his steps";
    EXPECT_GE(std::count(walk.begin(), walk.end(), audio().footstep2->name()), 2);
    EXPECT_EQ(level().currentZone, 1);
    EXPECT_TRUE(input().canControl);
    EXPECT_NEAR(theBoy().transform().position().z, level().CurrentPlayPos()->position().z, 1e-3);
    EXPECT_FALSE(Shown(ui().levelPassedUI->levelPassedTab));
    // The bridge outlasts the boy's arrival, so its removal is waited for rather than checked at
    // once.
    WaitUntil([&] { return !level().bridges[0]->activeSelf(); }, "the crossed bridge goes");

    PassZone();
    // No bridge follows the final zone, so the camera keeps the play framing.
    sim().StepSeconds(0.6f);
    EXPECT_TRUE(math_expect::SameRotation(camera().transform().rotation(),
                                          engine::Euler(camera().startRotation)));
    WaitUntil([&] { return Shown(ui().levelPassedUI->levelPassedTab); }, "the level is passed");
    const std::size_t atThePass = sounds().plays().size();
    // A small margin beyond the configured delay, so that a clip held back by it has been played
    // when the list is read.
    sim().StepSeconds(audio().levelPassedDelay + 0.05f);
    const std::vector<std::string> fanfare = SoundsSince(atThePass);
    EXPECT_EQ(std::count(fanfare.begin(), fanfare.end(), audio().levelPassed2->name()), 1);
    EXPECT_EQ(std::count(fanfare.begin(), fanfare.end(), audio().levelPassed1->name()), 1);
    EXPECT_GT(data().Score(), 0);
    // The profile had no better score before, so the first passed level sets the best one.
    EXPECT_EQ(data().BestScore(), data().Score());
    EXPECT_FALSE(data().BoyIsPlaying());
    EXPECT_FALSE(input().canControl);
    // Passing a level does not advance the profile; that is left to the next button.
    EXPECT_EQ(data().Level(), 2);
}

// ---- Next and restart ----

TEST_F(RoundTest, NextKeepsTheScoreAndStartsTheNextLevelAtOnce) {
    Play();
    // One hit makes the score non-zero, without which a kept score and a reset one would look the
    // same.
    core().BallHit(theBoy().transform().position());
    core().LevelPassed();
    const int score = data().Score();
    ASSERT_GT(score, 0);
    // The reference turns empty once its object is destroyed, which is how the test sees that the
    // old level is gone.
    const engine::Ref<game::Level> passed = data().CurrentLevel();

    // No frame is stepped after the press, so the old level's removal, the new level and its
    // started round must all be done within this call.
    input().NextLevelButtonPressed();
    EXPECT_EQ(LogLines("Interstitila Next LEVEL is Running!! 11122229999"), 1u);
    EXPECT_EQ(data().Level(), 3);
    EXPECT_EQ(data().Score(), score);
    EXPECT_FALSE(passed);
    EXPECT_TRUE(data().CurrentLevel());
    EXPECT_TRUE(data().BoyIsPlaying());
    EXPECT_TRUE(input().canControl);
    EXPECT_FALSE(ui().mainUI->IsActive());
    EXPECT_FALSE(Shown(ui().levelPassedUI->levelPassedTab));
    // The first round counted as one, and the next level started a second without the play button.
    EXPECT_EQ(data().Session(), 2);
}

TEST_F(RoundTest, RestartAfterGameOverPlaysTheSameLevelFromZero) {
    Play();
    core().BallHit(theBoy().transform().position());
    // Gives the restart a ball to remove; with an empty scene the check for leftovers would pass
    // by itself.
    WaitUntil([&] { return BallsInScene() > 0; }, "a ball is on its way");
    // Ends the round in one blow whatever lives are left, where BoyHit takes a single life.
    core().BombBoyHit();
    ASSERT_GT(data().Score(), 0);

    input().RestartButtonPressed();
    EXPECT_EQ(data().Level(), 2);
    EXPECT_EQ(data().Score(), 0);
    EXPECT_EQ(data().HitCount(), 0);
    EXPECT_TRUE(data().boyIsAlive);
    EXPECT_FALSE(data().boyWasKilled);
    EXPECT_TRUE(data().BoyIsPlaying());
    EXPECT_TRUE(input().canControl);
    EXPECT_EQ(data().BoyCurrentLifes(), 3);
    // The earlier hit had raised this counter. A restart clears it, while a continue keeps it.
    EXPECT_EQ(level().zoneBallsHitted[0], 0);
    // Every ball of the finished round is gone in the same frame.
    EXPECT_EQ(BallsInScene(), 0u);
    EXPECT_FALSE(Shown(ui().gameOverUI->gameOverTab));
}

TEST_F(RoundTest, AfterTheOnboardingNextPlaysLevelOneAsANormalLevel) {
    Start(1, false);
    // No button is pressed: the onboarding round starts with its first frame.
    WaitUntil([&] { return data().BallsSpawned() > 0; }, "the onboarding shoots");
    for (int hit = 0; hit < data().NeedBallsToPassOnBoarding(); ++hit)
        core().BallHit(theBoy().transform().position());
    EXPECT_TRUE(data().OnBoardingPassed());
    // The counter starts again from zero as soon as the onboarding is passed.
    EXPECT_EQ(data().HittedBallsInOnboarding(), 0);
    EXPECT_TRUE(Shown(ui().levelPassedUI->levelPassedTab));
    const std::size_t atThePass = sounds().plays().size();
    sim().StepSeconds(audio().levelPassedDelay + 0.05f);
    const std::vector<std::string> fanfare = SoundsSince(atThePass);
    EXPECT_EQ(std::count(fanfare.begin(), fanfare.end(), audio().levelPassed1->name()), 1)
        << "the onboarding is passed with the fanfare of every level";

    input().NextLevelButtonPressed();
    // Next leads from the onboarding to level 1 itself, where after a normal level it moves on by
    // one.
    EXPECT_EQ(data().Level(), 1);
    EXPECT_FALSE(data().isOnBoardingLevel);
    // The easy levels are indexed from zero, so level 1 takes the first.
    EXPECT_EQ(level().gameObject().name, data().easyLevels[0].name());
    EXPECT_TRUE(data().BoyIsPlaying());
    EXPECT_TRUE(Shown(ui().LevelProgressUI()->levelProgressEasyTab));
    EXPECT_FALSE(Shown(ui().OnBoardingBar()->onBoardingBarTab));
}

// A walk to the next zone cut short by a reset: every way the scene is cleared ends the boy's
// footsteps with it, or they would go on over the new round.
struct WalkCutShort {
    const char* name;
    // A pointer to the member function, so that one test body can run each way of clearing the
    // scene.
    void (game::GameCore::*reset)();
};

void PrintTo(const WalkCutShort& row, std::ostream* out) {
    *out << row.name;
}

class WalkCutShortTest : public RoundTest, public ::testing::WithParamInterface<WalkCutShort> {};

TEST_P(WalkCutShortTest, TheResetTakesTheFootstepsWithIt) {
    Play(2);
    PassZone();
    // The reset has to land in the middle of the walk; before the routine runs there would be no
    // footsteps to stop.
    WaitUntil([&] { return audio().footstepRoutine().running(); }, "the boy walks the bridge");
    (core().*GetParam().reset)();
    // Taken after the reset, so that steps already heard are not counted against it.
    const std::size_t atTheReset = sounds().plays().size();
    sim().StepSeconds(2);
    const std::vector<std::string> heard = SoundsSince(atTheReset);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), audio().footstep1->name()) +
                  std::count(heard.begin(), heard.end(), audio().footstep2->name()),
              0);
}

INSTANTIATE_TEST_SUITE_P(Resets, WalkCutShortTest,
                         ::testing::Values(WalkCutShort{"restart", &game::GameCore::RestartButton},
                                           WalkCutShort{"console_rebuild",
                                                        &game::GameCore::DEBUG_ResetLevel}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Game over ----

TEST_F(RoundTest, LosingTheLastLifeEndsTheRoundOnTheGameOverScreen) {
    engine::GameObject& failedPanel = sim().Create("Failed Panel");
    // Hidden first, so that finding it active later proves the game over switched it on.
    failedPanel.SetActive(false);
    core().failedUI = failedPanel;
    Play();
    WaitUntil([&] { return !spawner().balls().empty(); }, "a ball is on its way");
    // Three lives become one over these two hits, which must neither kill the boy nor log a game
    // over.
    core().BoyHit();
    core().BoyHit();
    EXPECT_TRUE(data().boyIsAlive);
    EXPECT_EQ(LogLines("Game Over"), 0u);

    core().BoyHit();
    EXPECT_FALSE(data().boyIsAlive);
    EXPECT_TRUE(data().boyWasKilled);
    EXPECT_FALSE(data().BoyIsPlaying());
    EXPECT_FALSE(data().targetsReadyToShot);
    EXPECT_FALSE(input().canControl);
    EXPECT_TRUE(spawner().balls().empty());
    EXPECT_TRUE(Shown(ui().gameOverUI->gameOverTab));
    EXPECT_FALSE(Shown(ui().gameOverUI->continueTab));
    EXPECT_TRUE(failedPanel.activeSelf());
    // The video is asked for once although the continue tab stays hidden.
    EXPECT_EQ(publisher().rewardedVideoAsks(), 1);
    EXPECT_FALSE(data().ContinueUsed());
    EXPECT_EQ(LogLines("Game Over Interstitial is Running !! 23336666666"), 1u);
    EXPECT_EQ(LogLines("Failed UI Should be working if not fix it !!!!00000001111111"), 1u);

    // Nothing is fired at the fallen boy.
    const int spawned = data().BallsSpawned();
    sim().StepSeconds(3);
    EXPECT_EQ(data().BallsSpawned(), spawned);
    EXPECT_FALSE(input().canControl);
}

TEST_F(RoundTest, AContinueBringsANewBoyIntoTheSameZone) {
    Play();
    // Leaves a score and a zone hit behind for the continue to preserve.
    core().BallHit(theBoy().transform().position());
    core().BombBoyHit();
    // Held from before the revival, to show that the fallen boy is destroyed and replaced rather
    // than stood up again.
    const engine::Ref<game::Boy> fallen = data().Boy();
    const int score = data().Score();

    core().RewardedReviveWatched(true);
    EXPECT_FALSE(fallen);
    ASSERT_TRUE(data().Boy());
    EXPECT_TRUE(data().boyIsAlive);
    EXPECT_FALSE(data().boyWasKilled);
    EXPECT_TRUE(data().BoyIsPlaying());
    EXPECT_TRUE(input().canControl);
    EXPECT_TRUE(data().ContinueUsed());
    EXPECT_EQ(data().BoyCurrentLifes(), 3);
    EXPECT_EQ(data().Score(), score);
    // The zone goes on from its single hit, where a restart would have set it back to zero.
    EXPECT_EQ(level().zoneBallsHitted[0], 1);
    EXPECT_FALSE(Shown(ui().gameOverUI->gameOverTab));

    // With the continue used, the next game over does not ask for a video.
    core().BombBoyHit();
    EXPECT_EQ(publisher().rewardedVideoAsks(), 1);
    // The second game over clears the flag again after suppressing the question.
    EXPECT_FALSE(data().ContinueUsed());
}

// ---- Buttons ----

TEST_F(RoundTest, SettingsButtonsToggleTheProfileAndTapAfterTheSwitch) {
    Start(2, true);
    // The toggles sit on the settings panel.
    input().SettingsButtonPressed();
    ASSERT_TRUE(Shown(ui().settingsUI->settingsTab));
    // The profile is set up but not in play, so no tap came before this one.
    EXPECT_EQ(Taps(), 1);
    input().SoundButtonPressed();
    EXPECT_FALSE(data().Sound());
    EXPECT_EQ(Taps(), 1);  // turning sound off is silent
    input().SoundButtonPressed();
    EXPECT_TRUE(data().Sound());
    // The switch takes effect before the tap is played: turning sound on is heard, turning it off
    // is not.
    EXPECT_EQ(Taps(), 2);

    input().VibrationButtonPressed();
    EXPECT_FALSE(data().Vibration());
    input().VibrationButtonPressed();
    EXPECT_TRUE(data().Vibration());
    // Both vibration presses tap, whichever way they switch, taking the count from 2 to 4.
    EXPECT_EQ(Taps(), 4);
    input().SettingsButtonPressed();
    EXPECT_FALSE(Shown(ui().settingsUI->settingsTab));
}

}  // namespace
