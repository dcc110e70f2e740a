/*
 * Plays two ball journeys in the scene that content::BuildScene makes, not in a level put together
 * by hand. Each test gets a newly built scene and reaches the spawner and the boy through the
 * GameData found in it. One test lets an onboarding shot miss the boy; the other skips onboarding,
 * starts a round and moves a spawned ball in front of the bat. Both see a ball's end by its Ref
 * turning false.
 */
#include <gtest/gtest.h>

#include "content/BuildScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"
#include "game/player/Boy.h"
#include "game/world/Target.h"
#include "tests/support/EngineTest.h"

namespace balls_test {
namespace {

using engine::Ref;
using engine::Vector3;

// The game's own scene: its templates, layers and tuning, with the balls in them.
class BallsInTheSceneTest : public testing_support::EngineTest {
protected:
    BallsInTheSceneTest() {
        content::BuildScene(world(), {});
        data_ = scene().FindObjectOfType<game::GameData>();
    }

    game::GameData& data() { return *data_; }

private:
    Ref<game::GameData> data_;
};

TEST_F(BallsInTheSceneTest, AShotPassingBesideTheStandingBoyEndsInTheShredder) {
    // Equal bounds leave the spawn width a single value, so the miss does not depend on chance.
    data().ballSpawnMinWidth = 4;
    data().ballSpawnMaxWidth = 4;
    sim().StepFrames(1);  // the onboarding round starts on the first frame
    ASSERT_TRUE(data().isOnBoardingLevel);
    game::BallSpawner& spawner = *data().BallSpawner();
    ASSERT_FALSE(spawner.balls().empty());
    Ref<game::Ball> first = spawner.balls().front();
    float boyZ = data().Boy()->transform().position().z;
    float lastZ = first->transform().position().z;
    ASSERT_TRUE(sim().StepUntil(
        [&] {
            // Read only while the ball exists, so lastZ keeps the last position seen before it was
            // destroyed.
            if (first) lastZ = first->transform().position().z;
            return !first;
        },
        20));
    EXPECT_LT(lastZ, boyZ) << "it went past him";
    EXPECT_EQ(data().HitCount() + data().UserHitCount(), 0) << "aimed 4 units beside him";
}

TEST_F(BallsInTheSceneTest, ABallSentIntoTheBatFliesBackAndDamagesAShip) {
    // Has to come before the first frame, which is when the onboarding round would start.
    data().SetOnBoardingPassed(true);
    sim().StepFrames(1);
    ASSERT_FALSE(data().isOnBoardingLevel);
    scene().FindObjectOfType<game::GameCore>()->PlayButton();
    game::BallSpawner& spawner = *data().BallSpawner();
    ASSERT_TRUE(sim().StepUntil([&] { return !spawner.balls().empty(); }, 20));
    Ref<game::Ball> ball = spawner.balls().front();
    // Take it off its course and into the bat, as a swing would meet it.
    ball->StopAllRoutines();
    Vector3 bat = data().Boy()->bitRigidbody->position();
    // From 3 units ahead at 20 units a second the ball reaches the bat in about 0.15 s, well
    // inside the 1 s allowed below.
    ball->transform().SetPosition(bat + Vector3(0, 0, 3));
    ball->_rigidbody->SetVelocity({0, 0, -20});
    ASSERT_TRUE(sim().StepUntil([&] { return ball->wasHitted; }, 1)) << "the bat never met it";
    EXPECT_EQ(data().HitCount(), 1);
    ASSERT_TRUE(ball->myTarget());
    // Taken while the ball still exists, because its target can't be asked for after it lands.
    game::Target& ship = *ball->myTarget();
    int hitsBefore = ship.NeedHitsToDie();
    ASSERT_TRUE(sim().StepUntil([&] { return !ball; }, 3)) << "it never landed";
    EXPECT_EQ(ship.NeedHitsToDie(), hitsBefore - 1);
}

}  // namespace
}  // namespace balls_test
