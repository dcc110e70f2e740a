// The round controller's analytics records, from the real scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/RoundAnalytics.h"
#include "game/ui/LevelPassedUI.h"
#include "tests/game/flow/RoundTest.h"
#include "tests/support/AnalyticsRecords.h"

namespace {

using flow_test::RoundTest;
using testing_support::AnalyticsIds;
using testing_support::AnalyticsWritten;

// The helpers read back what has been written out and stored, not the controller's counters, so a
// value that never leaves memory fails these tests.
class RoundRecordsTest : public RoundTest {
protected:
    // The last design event's record of properties.
    nlohmann::ordered_json LastRecord() {
        sdk::AnalyticsLines lines = AnalyticsWritten(world());
        EXPECT_EQ(lines.unreadable, 0);
        // An empty list has no last element to return, so the caller gets an empty json value in
        // its place.
        if (lines.events.empty()) return {};
        return lines.events.back().properties;
    }
    // Every zone of the level, up to the level-passed screen.
    void PassLevel() {
        // Covers each zone that has a bridge after it. Zones count from 0 in currentZone, so with
        // finalZone 2 the loop runs once and waits for zone 1. The final zone is passed after the
        // loop, since it leads to a screen and not to a crossing.
        for (int zone = 1; zone < level().finalZone; ++zone) {
            PassZone();
            // Both conditions are needed: the number tells which zone is current, and play resumes
            // only when the boy has arrived there.
            WaitUntil([&] { return level().currentZone == zone && data().BoyIsPlaying(); },
                      "the boy has crossed to the next zone", 60);
        }
        PassZone();
        WaitUntil([&] { return Shown(ui().levelPassedUI->levelPassedTab); }, "the level is passed");
    }
    int StoredAttempt() {
        return world().platform().settings().GetInt(game::RoundAnalytics::kAttemptKey);
    }
};

TEST_F(RoundRecordsTest, TheOnboardingRecordsItsStartAndItsEnd) {
    Start(1, false);
    EXPECT_EQ(AnalyticsIds(world()), std::vector<std::string>{"onboarding_started"});
    WaitUntil([&] { return data().BallsSpawned() > 0; }, "the onboarding shoots");
    // Keeps the played time clearly above the 1.0 seconds that the record is checked against.
    sim().StepSeconds(1);
    // The single punch expected in user_punch_count.
    core().BoyHitOnBoarding();
    for (int hit = 0; hit < data().NeedBallsToPassOnBoarding(); ++hit)
        core().PerfectHit(theBoy().transform().position());

    EXPECT_EQ(AnalyticsIds(world()),
              (std::vector<std::string>{"onboarding_started", "onboarding_end"}));
    const nlohmann::ordered_json record = LastRecord();
    // A perfect hit counts in both totals, so the two numbers are equal when all hits are perfect.
    EXPECT_EQ(record["beat_count"], data().NeedBallsToPassOnBoarding());
    EXPECT_EQ(record["perfect_beat_count"], data().NeedBallsToPassOnBoarding());
    EXPECT_EQ(record["user_punch_count"], 1);
    EXPECT_EQ(record["balls_spawned"], data().BallsSpawned());
    EXPECT_GT(record["time_played"].get<double>(), 1.0);

    // Level 1 after it counts its attempts afresh: the onboarding was not one of them.
    input().NextLevelButtonPressed();
    EXPECT_EQ(StoredAttempt(), 1);
    EXPECT_EQ(AnalyticsIds(world()).size(), 2u) << "a normal round's start sends nothing";
}

TEST_F(RoundRecordsTest, ALostRoundAndItsPassedRetryEachLeaveOneRecord) {
    Play(2);
    // One plain hit gives the lost round a score and a beat_count of 1.
    core().BallHit(theBoy().transform().position());
    sim().StepSeconds(2);
    // As a bomb reaching the boy does it: the reason first.
    data().SetReasonPlayerDied(game::GameData::ReasonBomb());
    core().BombBoyHit();
    // Saved now, because the restart below sets the score back to zero.
    const int lostScore = data().Score();
    core().ShowGameOverTabAfterContinue();

    ASSERT_EQ(AnalyticsIds(world()), std::vector<std::string>{"round_fail"})
        << "one record however the game-over screen comes up";
    nlohmann::ordered_json fail = LastRecord();
    EXPECT_EQ(fail["level"], 2);
    EXPECT_EQ(fail["attempt"], 1);
    EXPECT_EQ(fail["score"], lostScore);
    // Stages count from 1, so losing in the first zone gives 1, and passing both zones gives 2.
    EXPECT_EQ(fail["stage"], 1);
    EXPECT_EQ(fail["beat_count"], 1);
    EXPECT_EQ(fail["reason"], "bomb");
    // The text "null", not a json null.
    EXPECT_EQ(fail["power_up"], "null");
    // The two seconds stepped after play was pressed; the wait for the ships before that is not
    // included.
    EXPECT_NEAR(fail["time_played"].get<double>(), 2.0, 0.1);

    input().RestartButtonPressed();
    PassLevel();

    ASSERT_EQ(AnalyticsIds(world()), (std::vector<std::string>{"round_fail", "round_end"}));
    nlohmann::ordered_json end = LastRecord();
    EXPECT_EQ(end["level"], 2);
    EXPECT_EQ(end["attempt"], 2) << "the second try at level 2";
    EXPECT_EQ(end["score"], data().Score());
    EXPECT_EQ(end["stage"], 2) << "both zones";
    EXPECT_EQ(end["beat_count"], data().HitCount());

    input().NextLevelButtonPressed();
    EXPECT_EQ(StoredAttempt(), 1) << "a new level, a first attempt";
}

TEST_F(RoundRecordsTest, PassingALevelThatUnlocksACharacterRecordsItWhenNextIsPressed) {
    // Passing level 3 unlocks character 2.
    Play(3);
    PassLevel();
    // The name goes in after the level is passed and before next is pressed, which is when the
    // unlock record is made.
    data().SetUnlockedCharacterName("Pirate Pete");
    EXPECT_EQ(AnalyticsIds(world()), std::vector<std::string>{"round_end"});

    input().NextLevelButtonPressed();
    EXPECT_EQ(AnalyticsIds(world()), (std::vector<std::string>{"round_end", "character_unlocked"}));
    nlohmann::ordered_json unlocked = LastRecord();
    EXPECT_EQ(unlocked["id"], 2);
    EXPECT_EQ(unlocked["name"], "Pirate Pete");
    EXPECT_EQ(unlocked["attempt"], 1);

    // Level 4, of three zones, unlocks nothing.
    PassLevel();
    // Adds no record of its own: the one new entry is the round_end of level 4.
    input().NextLevelButtonPressed();
    EXPECT_EQ(AnalyticsIds(world()),
              (std::vector<std::string>{"round_end", "character_unlocked", "round_end"}));
}

}  // namespace
