/*
 * Checks a level's rules on small levels built by the fixture: how many hits a zone needs, when a
 * zone or the whole level counts as passed, and how the boy and the ball carry over to the next
 * zone. Two paths meet in the level: BallHitted counts hits and answers whether the need is met,
 * while the sinking of a zone's last ship moves currentZone on. The tests drive these paths
 * separately and step frames where ships, zones or bridges need time to move.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"
#include "game/player/Boy.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"
#include "tests/game/world/WorldTest.h"

namespace {

using world_test::WorldTest;
using world_test::ZoneLayout;

class LevelTest : public WorldTest {
protected:
    // Until the zone's ships are in place and have their shares, due 0.5 s after the last one
    // set out.
    void WaitForShips() {
        // With a long arrival the shares are out well before the ships are in place, but with a
        // short one, such as the 0.5 s of the bridge test, both fall due at about the same time.
        // The 31 extra frames, just over half a second, cover that case.
        ASSERT_TRUE(sim().StepUntil([&] { return data().TargetsReadyToShot(); }, 10.0f));
        Frames(31);
    }
};

TEST_F(LevelTest,
       AboveTheEasyLevelsTheZonesNeedTheWholePartOfTheirCountTimesTheRateFactorTimes1Point1) {
    struct Case {
        int level;
        float rateFactor;
        float templateNeed;
        float need;
    };
    for (const Case& c : {
             Case{6, 1.05f, 3, 3},
             Case{6, 2.0f, 3, 6},  // 6.6: the whole part, not the nearest whole number
             Case{6, 2.5f, 3, 8},
             Case{30, 1.5f, 5, 8},
             Case{5, 2.0f, 3, 3},  // an easy level keeps the template's count
             Case{1, 2.5f, 3, 3},
             // A factor far out of range saturates: a zone no one can pass, never a zone
             // passed at once or a conversion out of range.
             Case{6, 1e9f, 3, 2147483648.0f},
             Case{6, 3.4e38f, 3, 2147483648.0f},
         }) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", factor " << c.rateFactor);
        // The rate and the level number have to be set before the level starts, because its needs
        // are read below without a frame in between. With factor 2.5, a template of 3 gives 3 *
        // 2.5 * 1.1 = 8.25, so 8.
        data().DEBUG_freezeBallRate = true;
        data().DEBUG_ballRate = c.rateFactor;
        game::Level& level =
            StartLevel({{.needBalls = c.templateNeed}, {.needBalls = c.templateNeed}}, c.level);
        EXPECT_EQ(level.zoneNeedBallsToHit.at(0), c.need);
        EXPECT_EQ(level.zoneNeedBallsToHit.at(1), c.need);
        // The remaining count is a whole number, and 2147483648 is one more than the largest
        // 32-bit int, so a saturated need must still come out positive here.
        EXPECT_GT(level.CurrentZoneNeedBalls(), 0);
    }
}

// The remaining count is the need less the hits, with the fraction cut off, while passing compares
// the uncut values. With 3.5 needed, 3 hits leave 0.5, shown as 0, and it takes the fourth hit to
// pass.
TEST_F(LevelTest, CountsWholeHitsAndReportsTheZonePassedAtEveryHitFromItsNeedOn) {
    // Whether the hit closed the zone.
    auto hit = [&] { return level().BallHitted(); };
    game::Level& level = StartLevel({{.ships = 1, .needBalls = 3}});
    EXPECT_FALSE(hit());
    EXPECT_FALSE(hit());
    EXPECT_EQ(level.CurrentZoneNeedBalls(), 1);
    EXPECT_TRUE(hit()) << "1 needed: the next hit completes the zone";

    // StartLevel destroys the first level, so its reference must not be used from here on. The
    // helper looks up the current level at each call and follows the switch.
    game::Level& fractional = StartLevel({{.ships = 1, .needBalls = 3.5f}});
    EXPECT_EQ(fractional.CurrentZoneNeedBalls(), 3);
    EXPECT_FALSE(hit());
    EXPECT_FALSE(hit());
    EXPECT_EQ(fractional.CurrentZoneNeedBalls(), 1);
    EXPECT_FALSE(hit()) << "3 hits are still below a need of 3.5";
    EXPECT_EQ(fractional.CurrentZoneNeedBalls(), 0);
    EXPECT_FLOAT_EQ(fractional.ZoneProgress(), 3 / 3.5f);
    EXPECT_TRUE(hit());
    EXPECT_TRUE(hit()) << "a hit past the need passes the zone again";
    EXPECT_EQ(fractional.zoneBallsHitted.at(0), 5);
}

// BallHitted is not called here: the two hits go straight to the ships, one share each, and the
// sinking alone passes the level.
TEST_F(LevelTest, AFinalZoneOfOneIsFinalFromTheStartAndItsSunkShipsPassTheLevel) {
    game::Level& level = StartLevel({{.ships = 2, .needBalls = 2}});
    EXPECT_TRUE(level.isFinalZone());
    WaitForShips();
    data().SetScore(40);
    ship(0, 0).ProcessHit();
    ship(0, 1).ProcessHit();
    Frames(90);
    EXPECT_EQ(level.currentZone, 1);
    EXPECT_EQ(data().BestScore(), 40) << "LevelPassed processes the score";
    EXPECT_EQ(level.currentBridge, 0);
    EXPECT_FALSE(level.CurrentPlayZone()) << "no zone is in play past the last one";
}

// Follows one hand-off in order: the last ship sinks, the next zone rises, the bridge comes up,
// the boy crosses while the ships sail in, then the old bridge and zone go. Each StepUntil limit
// bounds one of these steps.
TEST_F(LevelTest, CarriesThePlayFromZoneToZoneOverTheBridge) {
    data().arrivalTimer = 0.5f;
    game::Level& level = StartLevel(
        {{.ships = 1, .needBalls = 1}, {.ships = 2, .needBalls = 4}, {.ships = 1, .needBalls = 1}});
    EXPECT_FALSE(level.isFinalZone());
    level.RemoveBridge();  // nothing crossed yet: nothing to remove
    WaitForShips();
    data().arrivalTimer = 100.0f;  // the next ships stay on their way: nothing fires at the boy
    const int stageRaises = Plays(audio().stageRaise);

    // The zone's one hit: the round controller stops the shooting, as after a batted ball.
    ASSERT_TRUE(level.BallHitted());
    scene().FindObjectOfType<game::GameCore>()->ZonePassed();
    ship(0, 0).ProcessHit();
    ASSERT_TRUE(sim().StepUntil([&] { return level.currentZone == 1; }, 2.0f));
    EXPECT_TRUE(level.playZones[1]->activeSelf());
    EXPECT_EQ(Plays(audio().stageRaise), stageRaises + 1);
    EXPECT_LT(zone(1).transform().position().y, -20.0f) << "the next zone rises from the water";
    EXPECT_EQ(level.currentBridge, 0);

    ASSERT_TRUE(sim().StepUntil([&] { return level.currentBridge == 1; }, 1.1f));
    EXPECT_TRUE(level.bridges[0]->activeSelf());
    EXPECT_EQ(Plays(audio().stageRaise), stageRaises + 2);
    EXPECT_FALSE(ship(1, 0).gameObject().activeSelf()) << "the ships wait for the bridge";

    const float boyStartZ = boy().position().z;
    ASSERT_TRUE(sim().StepUntil([&] { return ship(1, 0).gameObject().activeSelf(); }, 2.1f));
    Frames(1);
    EXPECT_GT(boy().position().z, boyStartZ) << "the boy walks over as the ships sail in";
    EXPECT_FALSE(data().BoyIsPlaying());

    ASSERT_TRUE(sim().StepUntil([&] { return data().BoyIsPlaying(); }, 2.6f));
    EXPECT_FLOAT_EQ(boy().position().z, level.playerPos[1]->position().z);
    EXPECT_TRUE(level.playZones[0]->activeSelf()) << "the crossed bridge slides away first";
    ASSERT_TRUE(sim().StepUntil([&] { return !level.playZones[0]->activeSelf(); }, 1.1f));
    EXPECT_FALSE(level.bridges[0]->activeSelf());
    EXPECT_TRUE(level.playZones[1]->activeSelf());
    EXPECT_EQ(&*level.CurrentPlayZone(), &zone(1));
    EXPECT_EQ(level.CurrentPlayPos(), level.playerPos[1]);
}

TEST_F(LevelTest, ANewBoyStandsOnTheCurrentZonesPointAndKeepsTheBallTemplate) {
    game::Level& level = StartLevel({{}, {.riseFromWater = false}});
    level.TargetsDrowned();
    ASSERT_EQ(level.currentZone, 1);
    engine::Ref<game::Boy> first = data().Boy();
    // The bomb template serves as a mark: if spawning a boy chose the ball again, this value would
    // be replaced and the last check would fail.
    data().ballPrefab = data().bombPrefab;

    level.SpawnNewBoy();
    ASSERT_TRUE(data().Boy());
    EXPECT_NE(data().Boy(), first);
    EXPECT_EQ(data().Boy()->transform().parent()->parent(), &level.transform());
    EXPECT_EQ(engine::Distance(boy().position(), level.playerPos[1]->position()), 0.0f);
    EXPECT_EQ(data().BallPrefab(), data().bombPrefab) << "the template is not chosen again";
}

TEST_F(LevelTest, FiresTheCharactersOwnBallWhileTheRosterUnfoldsAndTheLevelsBallAfter) {
    for (int levelNumber : {2, 40}) {
        SCOPED_TRACE(levelNumber);
        game::Level& level = StartLevel({{}}, levelNumber);
        ASSERT_FALSE(data().Boy()->BallPrefab() == level.ball);
        EXPECT_EQ(data().BallPrefab(), levelNumber == 2 ? data().Boy()->BallPrefab() : level.ball);
    }
}

}  // namespace
