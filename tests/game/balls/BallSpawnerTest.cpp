/*
 * Runs the ball spawner through simulated frames and checks when, where and how it fires: single
 * shots from ships, onboarding shots, sequences and the free mode without ships. Most tests set
 * the level and its timers, call StartBallSpawning, then let RecordShots step the frames and note
 * each new ball in the spawner's list. A ball put on that list by the starting call itself comes
 * before the recording, so the tests that need it read it from the list or add it to the count.
 * The last test covers the two ways of clearing the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"
#include "game/core/GameData.h"
#include "game/player/Boy.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"
#include "tests/game/balls/BallsTest.h"

namespace balls_test {
namespace {

using engine::Vector3;

// A shot as the spawner made it: where and when it appeared, and how it left on its first frame.
struct Shot {
    // Turns false when the ball ends, so check it before use; the other fields stay readable.
    engine::Ref<game::Ball> ball;
    Vector3 position;
    float time;
    // Zero means not read yet. RecordShots fills it in one frame after the ball was noticed.
    Vector3 launchVelocity{0.0f};
};

class BallSpawnerTest : public BallsTest {
protected:
    // Steps frame by frame, noting every ball that joins the spawner's list.
    std::vector<Shot> RecordShots(float seconds, std::size_t atMost = 1000) {
        std::vector<Shot> shots;
        std::set<std::uint64_t> seen;
        for (const auto& ball : spawner().balls()) {
            // Balls already on the list are marked as seen, so only later ones are returned. An
            // entry may point to a ball that is gone, hence the check.
            if (ball) seen.insert(ball->instanceId());
        }
        for (int frame = 0; frame < sim().host().FramesIn(seconds) && shots.size() < atMost;
             ++frame) {
            sim().StepFrames(1);
            // This runs before new balls are looked for, so a ball noticed in one frame is read in
            // the next, when its launch has taken place. A shot noticed in the very last frame
            // therefore keeps a zero launch velocity, as does the one that reaches atMost.
            for (Shot& shot : shots) {
                if (shot.launchVelocity == Vector3(0.0f) && shot.ball) {
                    shot.launchVelocity = shot.ball->_rigidbody->velocity();
                }
            }
            for (const auto& ball : spawner().balls()) {
                // The insert succeeds only the first time an id turns up, so a ball that stays on
                // the list for many frames is recorded once.
                if (ball && seen.insert(ball->instanceId()).second) {
                    shots.push_back({ball, ball->transform().position(), world().time().time()});
                }
            }
        }
        return shots;
    }

    // Shots fire only every 100 seconds after the first.
    void OneShotOnly() {
        data().ballSpawnTimerMin = 100;
        data().ballSpawnTimerMax = 100;
    }
};

TEST_F(BallSpawnerTest, HoldsFireUntilTheShipsAreReadyThenShootsThatFrame) {
    StartLevel();
    data().SetTargetsReadyToShot(false);
    spawner().StartBallSpawning();
    EXPECT_FLOAT_EQ(spawner().ballSpawnHeight(), boy().transform().position().y);
    // Far longer than a pause, so it is the ships not being ready that holds the fire, not the
    // timer.
    sim().StepSeconds(5);
    EXPECT_TRUE(spawner().balls().empty());
    EXPECT_EQ(data().BallsSpawned(), 0);
    EXPECT_EQ(SoundCount("ship fires"), 0);

    data().SetTargetsReadyToShot(true);
    // A sixtieth of a second is a single frame, so the shot must come in the first frame after the
    // ships are ready.
    std::vector<Shot> shots = RecordShots(1.0f / 60, 1);
    ASSERT_EQ(shots.size(), 1u) << "the pause ran out long ago";
    EXPECT_EQ(data().BallsSpawned(), 1);
    EXPECT_EQ(SoundCount("ship fires"), 1);
    std::vector<Vector3> cannons;
    for (game::Target* ship : ships())
        cannons.push_back(cannonOf(*ship).position());
    // An exact comparison works because the position is noted in the frame the ball appears,
    // before it has moved.
    EXPECT_NE(std::find(cannons.begin(), cannons.end(), shots[0].position), cannons.end())
        << "fired from a ship's cannon";
}

TEST_F(BallSpawnerTest, OnboardingShootsAtOnceFromItsSpawnPointAndNeverABomb) {
    StartLevel({.level = 30, .onboarding = true});
    // Off on purpose: unlike on a normal level, onboarding shots must not wait for the ships.
    data().SetTargetsReadyToShot(false);
    // Were bombs asked for, every shot would be one.
    data().bombSpawnChance = 1;
    spawner().StartBallSpawning();
    ASSERT_EQ(spawner().balls().size(), 1u) << "the first shot comes with the routine's first step";
    Vector3 spawnPoint = level().OnBoardingBallSpawnPoint()->position();
    EXPECT_EQ(spawner().balls()[0]->transform().position(), spawnPoint);

    std::vector<Shot> shots = RecordShots(8);
    ASSERT_GE(shots.size(), 4u);
    for (const Shot& shot : shots) {
        EXPECT_EQ(shot.position, spawnPoint);
        EXPECT_FALSE(shot.ball && shot.ball->isBomb);
    }
    // The extra one is the shot fired by StartBallSpawning, which RecordShots had already marked
    // as seen.
    EXPECT_EQ(data().BallsSpawned(), static_cast<int>(shots.size()) + 1);
    EXPECT_EQ(data().BombsSpawned(), 0);
}

struct PauseRow {
    const char* name;
    int level;
    bool onboarding;
    // The range of 0.3 to 1 second divided by the factor. For 0.8 that is 0.375 to 1.25, so a
    // smaller factor means longer pauses.
    float shortest, longest;
};

// Test listings name the case rather than dumping its bytes.
void PrintTo(const PauseRow& row, std::ostream* out) {
    *out << row.name;
}

class SpawnPauseTest : public BallSpawnerTest, public testing::WithParamInterface<PauseRow> {};

// The pause is a draw in [0.3, 1] s divided by the level's rate factor.
TEST_P(SpawnPauseTest, PausesSpanTheTimerRangeDividedByTheFactor) {
    const PauseRow& row = GetParam();
    // So many needed hits, together with the god mode, let the round outlast all the shots,
    // whether they hit the boy or the bat.
    StartLevel({.need = 1000, .level = row.level, .onboarding = row.onboarding});
    data().DEBUG_godMode = true;
    spawner().StartBallSpawning();
    float start = world().time().time();
    // Room for 40 of the longest pauses, so 24 shots come in time even if every draw is long.
    std::vector<Shot> shots = RecordShots(row.longest * 40, 24);
    ASSERT_EQ(shots.size(), 24u);
    // A shot fired by the starting call is not in the record, so the first pause runs from the
    // start to the next shot.
    float previous = start;
    float shortest = 1e9f, longest = 0;
    const float frame = 1.0f / 60;
    for (const Shot& shot : shots) {
        float pause = shot.time - previous;
        previous = shot.time;
        // Each shot fires on the first frame at or after its pause.
        EXPECT_GE(pause, row.shortest - 1e-4f);
        EXPECT_LE(pause, row.longest + frame + 1e-4f);
        shortest = std::min(shortest, pause);
        longest = std::max(longest, pause);
    }
    float range = row.longest - row.shortest;
    // With an even draw, the chance that all 24 pauses miss the lowest 30 percent of the range is
    // about 0.0002, and likewise for the highest.
    EXPECT_LT(shortest, row.shortest + 0.3f * range) << "the short end is reached";
    EXPECT_GT(longest, row.longest - 0.3f * range) << "the long end is reached";
}

INSTANTIATE_TEST_SUITE_P(Factors, SpawnPauseTest,
                         testing::Values(PauseRow{"onboarding_factor_0_5", 1, true, 0.6f, 2.0f},
                                         PauseRow{"level_3_factor_0_8", 3, false, 0.375f, 1.25f},
                                         PauseRow{"level_5_factor_0_1", 5, false, 3.0f, 10.0f},
                                         PauseRow{"level_25_factor_2", 25, false, 0.15f, 0.5f}),
                         [](const testing::TestParamInfo<PauseRow>& info) {
                             return std::string(info.param.name);
                         });

class SequenceTest : public BallSpawnerTest {
protected:
    // The level where the first sequence is owed, so the first shot is one.
    void StartSequenceLevel(std::vector<float> shipXs = {-8, 0, 8}) {
        StartLevel({.shipXs = std::move(shipXs), .need = 30, .level = 15});
        data().firstSeqeantialShot = true;
        // Equal bounds fix the length of the sequence at four balls.
        data().sequentialShotMinAmount = 4;
        data().sequentialShotMaxAmount = 4;
        // Offsets that differ from shot to shot, so only a shared line keeps balls parallel.
        data().ballSpawnMinWidth = 1;
        data().ballSpawnMaxWidth = 5;
        data().ballSpawnMissWidthChance = 0.5f;
        // Keeps a second shot of the spawner out of the recording, which would upset the counts
        // and the gaps.
        OneShotOnly();
    }
};

TEST_F(SequenceTest, FiresItsBallsAPointOneSecondApartAlongOneLine) {
    StartSequenceLevel();
    spawner().StartBallSpawning();
    std::vector<Shot> shots = RecordShots(1.5f);
    // All four are recorded, so even the first ball comes after the starting call has returned,
    // unlike a single shot.
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(data().SequenceShotSpawned(), 1);
    EXPECT_EQ(data().BallsSpawned(), 0) << "sequence balls are not counted as single shots";
    EXPECT_EQ(SoundCount("ship fires"), 4) << "one attack sound per ball";
    const float frame = 1.0f / 60;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE("ball " + std::to_string(i));
        ASSERT_TRUE(shots[i].ball);
        EXPECT_TRUE(shots[i].ball->isInSequence());
        EXPECT_FALSE(shots[i].ball->isBomb);
        EXPECT_EQ(shots[i].position, shots[0].position) << "one cannon";
        // The vectors are normalized first, so the check is about direction and not speed.
        EXPECT_LT(engine::Distance(engine::Normalized(shots[i].launchVelocity),
                                   engine::Normalized(shots[0].launchVelocity)),
                  1e-5f)
            << "parallel";
        if (i > 0) {
            float gap = shots[i].time - shots[i - 1].time;
            EXPECT_GE(gap, 0.1f - 1e-4f);
            // A ball can leave only on a frame, so the gap may run over by up to one.
            EXPECT_LE(gap, 0.1f + frame + 1e-4f);
        }
    }
}

TEST_F(SequenceTest, OutlivesTheSpawnerButFiresOnlyWhileShipsAreOpen) {
    StartSequenceLevel();
    spawner().StartBallSpawning();
    spawner().StopBallSpawning();
    // A quarter of a second has room for two balls at this spacing, which leaves two of the four
    // still to come.
    ASSERT_EQ(RecordShots(0.25f).size(), 2u) << "stopping the spawner leaves the sequence running";
    for (game::Target* ship : ships())
        zone().RemoveTarget(*ship);
    EXPECT_TRUE(RecordShots(1).empty()) << "no open ship, no ball";
    EXPECT_EQ(SoundCount("ship fires"), 2);
}

TEST_F(SequenceTest, EndsWhenItsShipHasSunk) {
    StartSequenceLevel({-8, 8});
    // Shorter than the 0.1 second between balls, so the ship is gone before the next one is due.
    data().deathTimer = 0.05f;
    spawner().StartBallSpawning();
    std::vector<Shot> first = RecordShots(0.15f, 1);
    ASSERT_EQ(first.size(), 1u);
    game::Target* firing = nullptr;
    for (game::Target* ship : ships()) {
        // The ships stand at different x, so the exact position of the first ball picks out the
        // one that fired.
        if (cannonOf(*ship).position() == first[0].position) firing = ship;
    }
    ASSERT_NE(firing, nullptr);
    firing->KillTarget();
    // Rules out the other reason for silence, a zone with no open ship; here the sequence ends
    // because of its own ship.
    ASSERT_FALSE(zone().Targets().empty()) << "the other ship is still open";
    EXPECT_TRUE(RecordShots(1).empty());
}

TEST_F(BallSpawnerTest, FreeModeServesTheBorderRuleThenPlacesAtRandom) {
    StartLevel();
    spawner().isTargetMode = false;
    data().ballSpawnMinWidth = 1;
    data().ballSpawnMaxWidth = 3;
    // Far enough apart not to touch one another.
    data().ballSpawnTimerMin = 0.2f;
    data().ballSpawnTimerMax = 0.2f;
    spawner().SpawnDirectionToRight();
    spawner().SpawnDirectionToLeft();
    // The two calls queue five balls for each side, which fixes the first ten places.
    EXPECT_EQ(spawner().needToSpawnLeftAmount(), 5);
    EXPECT_EQ(spawner().needToSpawnRightAmount(), 5);
    spawner().StartBallSpawning();
    ASSERT_EQ(spawner().balls().size(), 1u);
    // The first ball is already out when the recording starts, so its entry is made by hand. Its
    // launch velocity stays zero.
    Shot first{spawner().balls()[0], spawner().balls()[0]->transform().position(), 0};
    std::vector<Shot> shots = RecordShots(8, 19);
    shots.insert(shots.begin(), first);
    ASSERT_EQ(shots.size(), 20u);
    Vector3 boyPosition = boy().transform().position();
    for (std::size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE("ball " + std::to_string(i));
        const Vector3& at = shots[i].position;
        EXPECT_EQ(at.y, spawner().ballSpawnHeight());
        EXPECT_EQ(at.z, boyPosition.z + spawner().ballSpawnDistance);
        float side = at.x - boyPosition.x;
        // Queued balls are placed at the full width of 3, five on the left and then five on the
        // right. From the eleventh on, the side and a width between 1 and 3 are random.
        if (i < 5) {
            EXPECT_EQ(side, -3) << "the left is served first";
        } else if (i < 10) {
            EXPECT_EQ(side, 3);
        } else {
            EXPECT_GE(std::abs(side), 1 - 1e-5f);
            EXPECT_LE(std::abs(side), 3 + 1e-5f);
        }
    }
    int leftOfBoy = 0;
    for (std::size_t i = 10; i < shots.size(); ++i)
        leftOfBoy += shots[i].position.x < boyPosition.x;
    // Both sides must turn up among the ten random balls, so neither count may be 0 or 10.
    EXPECT_GT(leftOfBoy, 0);
    EXPECT_LT(leftOfBoy, 10);
    // Reads the second shot, because the first one, entered by hand, has no launch velocity.
    EXPECT_EQ(shots[1].launchVelocity, Vector3(0, 0, -5))
        << "pushed straight back, with no level factor";
}

TEST_F(BallSpawnerTest, RemovalLetsBallsShrinkAwayWhileHardRemovalTakesThemAtOnce) {
    StartLevel();
    for (int i = 0; i < 3; ++i)
        spawner().SpawnBallAtRandomTarget();
    sim().StepFrames(1);
    // A copy, since the removal empties the spawner's own list and the balls must still be watched
    // afterwards.
    std::vector<engine::Ref<game::Ball>> hard(spawner().balls().begin(), spawner().balls().end());
    // One is already gone, as a shredded ball is.
    scene().Destroy(hard[0]->gameObject());
    spawner().HardRemoveExistingBalls();
    EXPECT_TRUE(spawner().balls().empty());
    for (const auto& ball : hard)
        EXPECT_FALSE(ball);

    for (int i = 0; i < 3; ++i)
        spawner().SpawnBallAtRandomTarget();
    sim().StepFrames(1);
    std::vector<engine::Ref<game::Ball>> soft(spawner().balls().begin(), spawner().balls().end());
    // Again one ball is gone beforehand, so the soft removal must cope with an empty entry as
    // well. The loop below starts at 1 to skip it.
    scene().Destroy(soft[0]->gameObject());
    spawner().RemoveExistingBalls();
    EXPECT_TRUE(spawner().balls().empty());
    // Halfway through the half-second shrink, which begins without a pause. The 0.55 seconds
    // reached further down lie past its end.
    sim().StepSeconds(0.25f);
    for (std::size_t i = 1; i < soft.size(); ++i) {
        ASSERT_TRUE(soft[i]) << "still shrinking";
        EXPECT_FALSE(soft[i]->GetComponent<engine::Collider>()->enabled);
        EXPECT_LT(soft[i]->transform().localScale().x, 1.0f);
    }
    sim().StepSeconds(0.3f);
    for (const auto& ball : soft)
        EXPECT_FALSE(ball) << "gone after the destroy time";
}

}  // namespace
}  // namespace balls_test
