/*
 * Checks a ship's life: it sails in, drifts, loses masts and catches fire as hits land, and
 * finally sinks and is counted by its zone. A ship keeps two counts. NeedHitsToDie falls when a
 * hit arrives, and predictedNeedHits falls as soon as a ball or bomb is sent to it. The second
 * decides whether the ship may still be chosen as a goal, the first when it sinks, so tests set
 * the two apart by calling the aiming and the hitting methods separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameData.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"
#include "tests/game/world/WorldTest.h"

namespace {

using world_test::WorldTest;

constexpr float kQuarter = 0.25f;

class TargetTest : public WorldTest {
protected:
    // The first ship of a two-zone level, in place, needing `hits`.
    game::Target& ShipInPlace(int hits, int ships = 1) {
        // The need is a multiple of the number of ships, so the division leaves no remainder and
        // each ship gets exactly `hits`. The second zone gives the level somewhere to go when the
        // first one is cleared, so currentZone becomes 1 without the level being passed.
        StartLevel({{.ships = ships, .needBalls = static_cast<float>(hits * ships)}, {}});
        // This has to be an EXPECT: a gtest ASSERT returns without a value, which does not compile
        // in a method that returns a reference.
        EXPECT_TRUE(sim().StepUntil([&] { return data().TargetsReadyToShot(); }, 5.0f));
        return ship(0, 0);
    }

    bool IsOpen(const game::Target& target) {
        const auto& open = zone(0).Targets();
        return std::find(open.begin(), open.end(), &target) != open.end();
    }

    // A mast that breaks off leaves its field null, so the fields alone tell how many stand. Fires
    // stay with the ship and are switched on, so those are counted by their active state.
    static int MastsStanding(const game::Target& target) {
        return (target.mast1 ? 1 : 0) + (target.mast2 ? 1 : 0) + (target.mast3 ? 1 : 0);
    }
    static int FiresBurning(const game::Target& target) {
        int burning = 0;
        for (const auto& fire : {target.burnFire1, target.burnFire2, target.burnFire3})
            burning += fire->activeSelf() ? 1 : 0;
        return burning;
    }

    // Counts the water splashes made from now on.
    std::shared_ptr<int> CountSplashes() {
        // The prefab's builder runs long after this method has returned, so it holds its own share
        // of the counter. Each splash runs the builder once and adds one.
        auto count = std::make_shared<int>(0);
        data().waterSplashes =
            engine::Prefab("Counted Splash", [count](engine::World& world) -> engine::GameObject& {
                ++*count;
                return world.scene().CreateGameObject("Counted Splash");
            });
        return count;
    }
};

// Masts follow the hits left and fires follow the perfect hits. From 5, three hits leave 4, 3 and
// 2, so the first mast goes at the third hit. From 1, a single hit skips both thresholds and the
// sinking takes all three masts at once.
TEST_F(TargetTest, LosesAMastAtTwoHitsLeftAndAtOneAndTheLastWhenItSinksAndBurnsOnPerfectHits) {
    struct Case {
        int need;
        std::string hits;  // P: perfect, N: normal
        std::vector<int> masts;
        std::vector<int> fires;
    };
    for (const Case& c : {
             Case{3, "NNN", {2, 1, 0}, {0, 0, 0}},
             Case{3, "PNP", {2, 1, 0}, {1, 1, 2}},
             Case{5, "NNN", {3, 3, 2}, {0, 0, 0}},
             Case{1, "P", {0}, {1}},
         }) {
        SCOPED_TRACE(c.hits + " from " + std::to_string(c.need));
        game::Target& target = ShipInPlace(c.need);
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            if (c.hits[i] == 'P') {
                target.PerfectHit();
            } else {
                target.ProcessHit();
            }
            EXPECT_EQ(MastsStanding(target), c.masts[i]) << "after hit " << i + 1;
            EXPECT_EQ(FiresBurning(target), c.fires[i]) << "after hit " << i + 1;
        }
        EXPECT_EQ(IsOpen(target), target.NeedHitsToDie() > 0) << "a ship with no hits left sinks";
    }
}

TEST_F(TargetTest, ABrokenMastIsThrownOffUnderGravityAndIsGoneTwoSecondsLater) {
    game::Target& target = ShipInPlace(3);
    // A handle of its own is needed to watch the mast, since the ship's field is null after the
    // break.
    engine::Ref<engine::GameObject> mast = target.mast1;
    const engine::Vector3 where = mast->transform().position();
    target.ProcessHit();

    ASSERT_TRUE(mast);
    EXPECT_FALSE(target.mast1);
    EXPECT_EQ(mast->transform().parent(), nullptr);
    EXPECT_EQ(mast->transform().position(), where) << "it stays where it broke off";
    EXPECT_TRUE(mast->GetComponent<engine::Collider>()->enabled);
    auto body = mast->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
    EXPECT_EQ(body->velocity().x, 0.0f);
    EXPECT_EQ(body->velocity().y, -15.0f);
    // The mast may fly off to either side, so only the size of the sideways speed is fixed.
    EXPECT_EQ(std::abs(body->velocity().z), 20.0f);
    EXPECT_NE(body->angularVelocity(), engine::Vector3(0.0f)) << "a spin impulse";
    EXPECT_EQ(target.mast2->transform().parent(), &target.transform());

    // 115 frames are just short of the two seconds and the 6 after them go just past, which pins
    // the removal to between frames 115 and 121.
    Frames(115);
    ASSERT_TRUE(mast);
    EXPECT_GT(engine::Distance(mast->transform().position(), where), 2.0f);
    Frames(6);
    EXPECT_FALSE(mast);
}

// The two hits at the start go to the ship alone and are not in the level's count, which is why it
// stands at 3 after the bomb. Those 3 and the bomb's own batted hit make up the 4 the ship still
// needed.
TEST_F(TargetTest, ABombOnAShipNeedingFourCreditsThreeMoreHitsBurnsItAndSinksIt) {
    game::Target& target = ShipInPlace(6);
    target.ProcessHit();
    target.ProcessHit();
    ASSERT_EQ(target.NeedHitsToDie(), 4);
    const int score = data().Score();
    const int explosions = Plays(audio().bombExplosion);

    target.BombHit();
    EXPECT_EQ(level().zoneBallsHitted.at(0), 3) << "the bomb itself was counted when batted";
    EXPECT_EQ(data().Score() - score, 4 * data().Level() * 2) << "4 reported to BombHitShip";
    EXPECT_EQ(Plays(audio().bombExplosion), explosions + 1);
    EXPECT_EQ(target.fireHits(), 3);
    EXPECT_EQ(FiresBurning(target), 3);
    EXPECT_EQ(MastsStanding(target), 0);
    EXPECT_EQ(target.NeedHitsToDie(), 0);
    EXPECT_FALSE(IsOpen(target));
    engine::Ref<game::Target> sinking = target;
    Frames(62);
    EXPECT_FALSE(sinking);
}

// The zone needs 4. The ball takes the first ship's predicted count from 2 to 1, so the bomb has
// one hit to answer for, and its own batting has already counted that one. It adds nothing, and 4
// - 2 = 2 remain.
TEST_F(TargetTest, ABombLandingBeforeABallAlreadyOnItsWayCreditsOnlyTheHitsNoBallBrings) {
    // Two ships of two hits: a ball is sent to the first, then a bomb, which lands first.
    game::Target& target = ShipInPlace(2, 2);
    ASSERT_EQ(target.NeedHitsToDie(), 2);
    ASSERT_FALSE(level().BallHitted());
    target.SetAsAGoal();
    ASSERT_FALSE(level().BallHitted());
    target.SetAsAGoalForBomb();
    const int score = data().Score();

    target.BombHit();
    EXPECT_EQ(level().zoneBallsHitted.at(0), 2) << "the ball and the bomb, nothing twice";
    EXPECT_EQ(level().CurrentZoneNeedBalls(), 2) << "the other ship still needs its two";
    EXPECT_EQ(data().Score() - score, 1 * data().Level() * 2) << "the bomb answers for one hit";
}

TEST_F(TargetTest, LeavesTheOpenShipsWhenItsPredictedHitsAreUsedUpButSinksOnlyWhenTheyArrive) {
    game::Target& target = ShipInPlace(2, 2);
    target.SetAsAGoal();
    EXPECT_EQ(target.predictedNeedHits(), 1);
    EXPECT_TRUE(IsOpen(target));
    target.SetAsAGoal();
    EXPECT_EQ(target.predictedNeedHits(), 0);
    EXPECT_FALSE(IsOpen(target)) << "no further ball is sent to it";

    // The second ship keeps the zone alive, so the level stays in zone 0 for the whole test
    // whatever happens to the first.
    target.ProcessHit();
    EXPECT_EQ(zone(0).aliveTargets().size(), 2u);
    engine::Ref<game::Target> afloat = target;
    Frames(90);
    ASSERT_TRUE(afloat) << "one ball is still on its way";
    target.ProcessHit();
    Frames(90);
    EXPECT_FALSE(afloat);

    // The sunk ship is gone from the zone's children, so index 0 now finds the second ship. The
    // earlier reference must not be used any more.
    game::Target& other = ship(0, 0);
    other.SetAsAGoalForBomb();
    EXPECT_EQ(other.predictedNeedHits(), 0);
    EXPECT_EQ(other.NeedHitsToDie(), 2);
    EXPECT_TRUE(zone(0).Targets().empty());
}

TEST_F(TargetTest, SailsInOverThreeSecondsLinedUpWithTheBoyThenDriftsForAMinute) {
    game::Level& level = StartLevel({{}, {.riseFromWater = false}});
    // The ship covers its first twelfth in the very frame it sets out, before another step is run,
    // so that frame must already be a quarter of a second long.
    Frames(1, kQuarter);
    boy().SetPosition(boy().position() + engine::Vector3(3.0f, 0.0f, 0.0f));
    data().SetTargetsReadyToShot(false);
    // Counted in quarter-second frames, 60 s are 240. The loop below uses 12 of them for the 3 s
    // of sailing, which leaves 228 to run before the drift is checked for the last time.
    const std::int64_t setOut = world().time().frameCount();
    level.TargetsDrowned();

    game::Target& target = ship(1, 0);
    const engine::Vector3 place(0.0f, 0.0f, world_test::kZoneSpacing + world_test::kShipDistance);
    // The start lies 100 push vectors back from the ship's place, while the end is moved 3 units
    // sideways, as far as the boy was.
    const engine::Vector3 from = place - 100.0f * world_test::kPushVector;
    const engine::Vector3 to = place + engine::Vector3(3.0f, 0.0f, 0.0f);
    for (int frame = 1; frame <= 12; ++frame) {
        EXPECT_EQ(target.transform().position(), engine::Lerp(from, to, frame / 12.0f))
            << "frame " << frame;
        EXPECT_FALSE(data().TargetsReadyToShot());
        Frames(1, kQuarter);
    }
    EXPECT_TRUE(data().TargetsReadyToShot()) << "in place: shooting may begin";
    const engine::Vector3 drift = target._rigidbody->velocity();
    EXPECT_GE(drift.x, 5 * world_test::kPushVector.x);
    EXPECT_LE(drift.x, 10 * world_test::kPushVector.x);
    EXPECT_EQ(drift.y, 0.0f);
    EXPECT_EQ(drift.z, 0.0f);

    // Its first frame came right after it was switched on; the drift ends 60 s after that.
    Frames(static_cast<int>(setOut + 240 - world().time().frameCount()), kQuarter);
    EXPECT_EQ(target._rigidbody->velocity(), drift);
    Frames(1, kQuarter);
    EXPECT_EQ(target._rigidbody->velocity(), engine::Vector3(0.0f));
}

TEST_F(TargetTest, SinksFiveUnitsAndRollsNinetyDegreesInASecondThenTheZoneCountsIt) {
    game::Target& target = ShipInPlace(1);
    auto splashes = CountSplashes();
    Frames(1, kQuarter);
    const engine::Vector3 start = target.transform().position();
    target.KillTarget();
    EXPECT_EQ(*splashes, 1);
    // Afloat, the ship's height and rotation are locked; both change while it sinks, so the locks
    // have to be off.
    EXPECT_EQ(target._rigidbody->constraints, engine::RigidbodyConstraints::None);
    Frames(1, kQuarter);
    target.KillTarget();  // a second kill splashes again but does not restart the sinking
    EXPECT_EQ(*splashes, 2);
    // The first quarter of the sinking happens in the frame of the first kill, so one frame and
    // these two bring it to the full second. Had the second kill begun the motion anew, the ship
    // would be higher than 5 units down.
    Frames(2, kQuarter);

    EXPECT_EQ(target.transform().position(), start - engine::Vector3(0.0f, 5.0f, 0.0f));
    // Turned by ninety degrees, the ship's forward axis points straight down; the small tolerance
    // allows for rounding in the rotation.
    EXPECT_LT(engine::Distance(target.transform().forward(), {0.0f, -1.0f, 0.0f}), 1e-5f);
    EXPECT_EQ(level().currentZone, 0) << "it has not gone under yet";
    engine::Ref<game::Target> sinking = target;
    Frames(1, kQuarter);
    EXPECT_FALSE(sinking);
    EXPECT_EQ(level().currentZone, 1);
}

}  // namespace
