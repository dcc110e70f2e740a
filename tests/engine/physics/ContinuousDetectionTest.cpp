/*
 * Fires a small ball at a thin wall, once for each combination of wall kind and detection mode,
 * and compares where both end up. The mode is set on the ball alone. A recorder on the wall
 * reports whether a collision began, so the outcome is judged by events as well as by positions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Rigidbody.h"
#include "sim/ContactRecorder.h"
#include "tests/engine/physics/PhysicsTest.h"

using engine::CollisionDetectionMode;
using engine::Rigidbody;
using Kind = sim::ContactRecorder::Kind;

namespace physics_test {
namespace {

using ContinuousDetectionTest = PhysicsTest;

// A ball of radius 0.11 at 100 units/s moves 2 units a step: from x = -3 its discrete positions
// are -1 and 1, either side of a wall 0.2 thick at x = 0.
TEST_F(ContinuousDetectionTest, AFastSmallBallStopsAtAThinWallOnlyWhenContinuous) {
    struct Case {
        const char* name;
        bool wallIsBody;
        CollisionDetectionMode mode;
        bool stopped;
    };
    const std::vector<Case> cases = {
        {"static wall, continuous", false, CollisionDetectionMode::Continuous, true},
        {"dynamic wall, continuous", true, CollisionDetectionMode::Continuous, true},
        {"static wall, discrete", false, CollisionDetectionMode::Discrete, false},
        {"dynamic wall, discrete", true, CollisionDetectionMode::Discrete, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::BoxCollider& wall = Block("wall", {0, 0, 0}, {0.2f, 2, 2});
        auto& wallEvents = wall.gameObject().AddComponent<sim::ContactRecorder>();
        if (c.wallIsBody) {
            Rigidbody& body = wall.gameObject().AddComponent<Rigidbody>();
            body.useGravity = false;
        }
        Rigidbody& ball = Ball("ball", {-3, 0, 0}, 0.11f);
        ball.useGravity = false;
        ball.collisionDetectionMode = c.mode;
        ball.SetVelocity({100, 0, 0});
        Steps(8);
        // Read after the steps, because a wall with a body may have moved and the ball is judged
        // against where the wall is now.
        float wallX = wall.transform().position().x;
        if (c.stopped) {
            EXPECT_LT(ball.position().x, wallX) << "still on its own side";
            EXPECT_EQ(wallEvents.Count(Kind::CollisionEnter, "ball"), 1);
        } else {
            // Unhindered, the ball covers 16 units in eight steps and ends near x = 13.
            EXPECT_GT(ball.position().x, wallX + 1.0f) << "tunnelled through";
            EXPECT_EQ(wallEvents.Count(Kind::CollisionEnter), 0);
        }
        // Checks both directions: a static or missed wall must not have moved past 0.5.
        EXPECT_EQ(c.wallIsBody && c.stopped, wallX > 0.5f) << "only a hit body is pushed away";
        scene().DestroyAll();
        Steps(1);
    }
}

}  // namespace
}  // namespace physics_test
