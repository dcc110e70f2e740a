/*
 * Checks how a zone brings its ships into play and keeps count of them until the last has sunk.
 * The ships set out one after another, then the hits still needed are shared among them, and their
 * arrivals together open the shooting. From there the zone keeps two lists, the ships that can
 * still be aimed at and the ships still afloat, and the level moves on when the second is empty.
 * Timings are checked by frame number, with 30 default frames to half a second.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"
#include "tests/game/world/WorldTest.h"

namespace {

using world_test::WorldTest;

using PlayZoneTest = WorldTest;

// The hits already made come off the need first, then each ship gets the whole quotient and the
// last one also the remainder. A need of 7 over 3 ships gives 2, 2 and 2 + 1 = 3; with one hit
// made before, 6 are left and each gets 2.
TEST_F(PlayZoneTest, SharesTheNeededHitsEquallyAndGivesTheRemainderToTheLastShip) {
    struct Case {
        int ships;
        float need;
        int hitsBefore;  // counted while the ships sail in
        std::vector<int> shares;
    };
    for (const Case& c : {
             Case{3, 7, 0, {2, 2, 3}},
             Case{3, 3, 0, {1, 1, 1}},
             Case{3, 2, 0, {0, 0, 2}},
             Case{1, 5, 0, {5}},
             Case{3, 7, 1, {2, 2, 2}},
         }) {
        SCOPED_TRACE(testing::Message() << c.need << " over " << c.ships);
        game::Level& level = StartLevel({{.ships = c.ships, .needBalls = c.need}});
        for (int i = 0; i < c.hitsBefore; ++i)
            EXPECT_FALSE(level.BallHitted());
        // The first ship sets out at once and the others 30 frames apart, so the shares are due at
        // frame 30 * ships; one more frame makes sure they are out.
        Frames(30 * c.ships + 1);
        for (int i = 0; i < c.ships; ++i) {
            EXPECT_EQ(ship(0, i).NeedHitsToDie(), c.shares[i]) << "ship " << i;
            EXPECT_EQ(ship(0, i).predictedNeedHits(), c.shares[i]) << "ship " << i;
        }
    }
}

TEST_F(PlayZoneTest, BringsItsShipsInHalfASecondApartAndSharesHalfASecondAfterTheLast) {
    StartLevel({{.ships = 3, .needBalls = 7}});
    const std::int64_t start = world().time().frameCount();  // the first ship set out now
    std::array<std::int64_t, 3> setOut{-1, -1, -1};
    std::int64_t shared = -1;
    while (world().time().frameCount() < start + 100) {
        for (int i = 0; i < 3; ++i) {
            if (setOut[i] < 0 && ship(0, i).gameObject().activeSelf())
                setOut[i] = world().time().frameCount();
        }
        // A ship's count is 0 until the shares are given out, so the first other value marks the
        // moment. The last ship is watched because its share, 2 + 1, cannot be 0.
        if (shared < 0 && ship(0, 2).NeedHitsToDie() != 0) shared = world().time().frameCount();
        Frames(1);
    }
    EXPECT_EQ(setOut[0], start);
    EXPECT_EQ(setOut[1], start + 30);
    EXPECT_EQ(setOut[2], start + 60);
    EXPECT_EQ(shared, start + 90);
}

TEST_F(PlayZoneTest, RisesFrom24BelowAndIsBackExactlyOnTheFirstFrameAfterASecond) {
    constexpr float kQuarter = 0.25f;
    game::Level& level = StartLevel({{}, {}});
    Frames(1, kQuarter);
    level.TargetsDrowned();
    const engine::Transform& island = zone(1).transform();
    // A quarter of a second is exact in binary and moves the island by 24 / 4 = 6 units, which is
    // why the heights can be compared for equality. The first height is read before any frame has
    // passed.
    for (float y : {-24.0f, -18.0f, -12.0f, -6.0f}) {
        EXPECT_EQ(island.position().y, y);
        EXPECT_EQ(level.currentBridge, 0) << "still rising";
        Frames(1, kQuarter);
    }
    EXPECT_EQ(island.position().y, 0.0f);
    EXPECT_EQ(level.currentBridge, 1) << "risen: the level raises the bridge";
    EXPECT_TRUE(level.bridges[0]->activeSelf());
    EXPECT_FALSE(ship(1, 0).gameObject().activeSelf()) << "the ships wait for the bridge";
}

TEST_F(PlayZoneTest, AZoneThatDoesNotRiseBringsItsShipsInAtOnceAndRaisesNoBridge) {
    game::Level& level = StartLevel({{}, {.riseFromWater = false}});
    level.TargetsDrowned();
    EXPECT_TRUE(ship(1, 0).gameObject().activeSelf());
    Frames(120);
    EXPECT_EQ(zone(1).transform().position().z, world_test::kZoneSpacing);
    EXPECT_EQ(zone(1).transform().position().y, 0.0f);
    EXPECT_EQ(level.currentBridge, 0);
}

TEST_F(PlayZoneTest, ReportsTheShipsInPlaceOnceWhenTheLastOfThemArrivesInAnyOrder) {
    for (const std::array<int, 3>& order : {std::array{0, 1, 2}, {2, 0, 1}, {1, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
        StartLevel({{.ships = 3}});
        data().SetTargetsReadyToShot(false);
        for (int i : order) {
            EXPECT_FALSE(data().TargetsReadyToShot());
            zone(0).TargetSpawned(ship(0, i));
        }
        EXPECT_TRUE(data().TargetsReadyToShot());
        // The ships' own arrivals come later and report nothing more.
        data().SetTargetsReadyToShot(false);
        // The third ship sets out after 1 s and sails for 3 s, so 300 frames, 5 s, are enough for
        // all three arrivals.
        Frames(300);
        EXPECT_FALSE(data().TargetsReadyToShot());
    }
}

// RemoveTarget takes a ship off the list of those to aim at but leaves it among the living. The
// level therefore stays in zone 0 after the other two have sunk, until this ship goes under as
// well.
TEST_F(PlayZoneTest, CountsAShipTakenOutOfPlayEarlyAsAfloatUntilItHasSunk) {
    game::Level& level = StartLevel({{.ships = 3}, {}});
    ASSERT_TRUE(sim().StepUntil([&] { return data().TargetsReadyToShot(); }, 5.0f));
    game::PlayZone& island = zone(0);
    island.RemoveTarget(ship(0, 0));
    EXPECT_EQ(island.Targets().size(), 2u);
    island.RemoveTarget(ship(0, 0));  // not there any more: nothing happens
    EXPECT_EQ(island.Targets().size(), 2u);
    EXPECT_EQ(island.aliveTargets().size(), 3u);

    ship(0, 2).KillTarget();
    ship(0, 1).KillTarget();
    Frames(90);
    EXPECT_EQ(island.aliveTargets().size(), 1u);
    EXPECT_EQ(level.currentZone, 0);
    EXPECT_TRUE(island.Targets().empty());
    EXPECT_FALSE(island.RandomTarget());

    ship(0, 0).KillTarget();
    Frames(90);
    EXPECT_TRUE(island.aliveTargets().empty());
    EXPECT_EQ(level.currentZone, 1) << "the last ship's sinking moves the level on, once";
}

}  // namespace
