/*
 * Drives colliders through a stepped physics world and reads the results back with rays, shape
 * queries and ball positions. The fixture supplies the world and helpers such as Block, Ball and
 * Floor. Edits to components or transforms reach the rays at a step, so the tests change
 * something, call Steps and then measure. Where a loop builds new objects for a case, it destroys
 * them and steps once more, so nothing lingers into the next case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTest.h"

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::GameObject;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vector3;

namespace physics_test {
namespace {

using ColliderTest = PhysicsTest;

TEST_F(ColliderTest, ShapesScaleWithTheTransform) {
    GameObject& object = sim().Create("object");
    object.transform().SetLocalScale({2, -3, 0.5f});
    auto& box = object.AddComponent<BoxCollider>();
    box.size = {1, 2, 4};
    auto& sphere = object.AddComponent<SphereCollider>();
    auto& capsule = object.AddComponent<CapsuleCollider>();
    capsule.direction = 2;
    auto& squat = object.AddComponent<CapsuleCollider>();
    squat.height = 0.5f;

    // Half of size {1, 2, 4} is {0.5, 1, 2}; times 2, 3 and 0.5 that is {1, 3, 1}.
    EXPECT_EQ(box.Shape().halfExtents, Vector3(1, 3, 1)) << "negative scales count as positive";
    EXPECT_EQ(sphere.Shape().radius, 1.5f) << "the largest axis";
    EXPECT_EQ(capsule.Shape().radius, 1.5f) << "the larger of the two other axes";
    EXPECT_EQ(capsule.Shape().height, 3.0f) << "never shorter than its diameter";
    EXPECT_EQ(squat.Shape().radius, 1.0f);
    // Along y the height scales to 0.5 * 3 = 1.5, less than the diameter of 2, so it is raised to
    // 2.
    EXPECT_EQ(squat.Shape().height, 2.0f);
}

// Where a ray straight down from high above first meets a solid collider.
std::optional<float> HeightBelow(engine::PhysicsWorld& physics, const Vector3& at) {
    auto hit = physics.Raycast(at + Vector3(0, 50, 0), {0, -1, 0});
    if (!hit) return std::nullopt;
    return hit->point.y;
}

TEST_F(ColliderTest, ChangesArePickedUpAtTheNextStep) {
    // The part's top starts at 1 + 0.5 = 1.5. Doubling the body's scale doubles both the part's
    // offset and its size: 2 + 1 = 3.
    struct Case {
        const char* name;
        std::function<void(GameObject& body, GameObject& part)> change;
        float topBefore;
        float topAfter;
    };
    // A kinematic body with a unit cube on a child one unit above it.
    const std::vector<Case> cases = {
        {"size",
         [](GameObject&, GameObject& part) { part.GetComponent<BoxCollider>()->size.y = 3; }, 1.5f,
         2.5f},
        {"centre",
         [](GameObject&, GameObject& part) {
             // Shifts the cube by 1 inside the part: 1 + 1 + 0.5 = 2.5.
             part.GetComponent<BoxCollider>()->center = {0, 1, 0};
         },
         1.5f, 2.5f},
        {"scale of the part",
         [](GameObject&, GameObject& part) {
             part.transform().SetLocalScale({1, 2, 1});
         },
         1.5f, 2.0f},
        {"scale of the body",
         [](GameObject& body, GameObject&) { body.transform().SetLocalScale(Vector3(2)); }, 1.5f,
         3.0f},
        {"part moved on the body",
         [](GameObject&, GameObject& part) {
             part.transform().SetLocalPosition({0, 3, 0});
         },
         1.5f, 3.5f},
        {"part disabled",
         [](GameObject&, GameObject& part) { part.GetComponent<BoxCollider>()->enabled = false; },
         1.5f, 0.25f},
        {"body's own collider made a trigger",
         [](GameObject& body, GameObject& part) {
             // With the part off, the body's own cube would show at 0.25. As a trigger it is
             // passed over by the ray, which then meets nothing, so -1 is expected.
             part.SetActive(false);
             body.GetComponent<BoxCollider>()->isTrigger = true;
         },
         1.5f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& body = Block("body", {0, 0, 0}, {0.5f, 0.5f, 0.5f}).gameObject();
        // Kinematic, so gravity does not move it and the heights stay exact across the steps.
        body.AddComponent<Rigidbody>().isKinematic = true;
        GameObject& part = sim().Create("part", {0, 1, 0}, &body.transform());
        part.AddComponent<BoxCollider>();
        Steps(1);
        EXPECT_NEAR(HeightBelow(world().physics(), {0, 0, 0}).value_or(-1), c.topBefore, 1e-4f);
        c.change(body, part);
        Steps(1);
        EXPECT_NEAR(HeightBelow(world().physics(), {0, 0, 0}).value_or(-1), c.topAfter, 1e-4f);
        scene().DestroyAll();
        Steps(1);
    }
}

TEST_F(ColliderTest, AStaticColliderFollowsItsTransform) {
    GameObject& platform = Block("platform", {0, 0, 0}, {2, 1, 2}).gameObject();
    Rigidbody& ball = Ball("ball", {5, 3, 0});
    Steps(1);
    EXPECT_NEAR(HeightBelow(world().physics(), {0, 0, 0}).value_or(-1), 0.5f, 1e-4f);
    // The platform has no Rigidbody, yet moving its transform must move the collider, or the ball
    // would fall past it at x = 5. Top 0.5 plus the ball's radius 0.5 gives the expected 1.0.
    platform.transform().SetPosition({5, 0, 0});
    Steps(60);
    EXPECT_NEAR(ball.position().y, 1.0f, 0.02f) << "lands on the moved platform";
    EXPECT_FALSE(HeightBelow(world().physics(), {0, 0, 0}));
}

TEST_F(ColliderTest, AColliderBelongsToTheNearestBodyUpItsChain) {
    GameObject& ship = Block("ship", {0, 0, 0}, {1, 1, 1}).gameObject();
    Rigidbody& shipBody = ship.AddComponent<Rigidbody>();
    GameObject& deck = sim().Create("deck", {2, 0, 0}, &ship.transform());
    deck.AddComponent<BoxCollider>();
    // Positions given to Create are in world space even under a parent: the mast ends up at x =
    // 10, not 12.
    GameObject& mast = sim().Create("mast", {10, 0, 0}, &deck.transform());
    mast.AddComponent<BoxCollider>().size = Vector3(4);
    Rigidbody& mastBody = mast.AddComponent<Rigidbody>();
    EXPECT_EQ(deck.GetComponent<BoxCollider>()->attachedRigidbody(), &shipBody);
    EXPECT_EQ(mast.GetComponent<BoxCollider>()->attachedRigidbody(), &mastBody);
    // Two unit cubes at x = 0 and 2 balance at 1. Weighted by volume, the mast's 64 units would
    // pull this to about 9.7. No step has run, so the body must be up to date without one.
    EXPECT_NEAR(shipBody.worldCenterOfMass().x, 1.0f, 1e-5f) << "the mast is not the ship's";
    EXPECT_NEAR(mastBody.worldCenterOfMass().x, 10.0f, 1e-5f);
}

TEST_F(ColliderTest, ARayFindsTheNearestSolidColliderOfItsLayers) {
    GameObject& near = Block("near", {0, 0, 3}, {1, 1, 1}).gameObject();
    near.layer = 3;
    Block("zone", {0, 0, 1}, {1, 1, 1}, true);
    GameObject& compound = Block("compound", {0, 0, 10}, {1, 1, 1}).gameObject();
    compound.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& side = sim().Create("side", {0, 5, 10}, &compound.transform());
    side.AddComponent<BoxCollider>();
    Steps(1);

    struct Case {
        const char* name;
        Vector3 origin;
        Vector3 direction;
        float maxDistance;
        // One bit per layer; ~(1u << 3) leaves out layer 3, the one given to "near".
        std::uint32_t layers;
        const char* expected;  // null for a miss
        float distance;
    };
    // Front faces sit half a unit before the centres, so 3 gives 2.5 and 10 gives 9.5. The
    // direction {0, 0, 2} is not unit length, and the distance still comes out in world units.
    const std::vector<Case> cases = {
        {"nearest, through the trigger",
         {0, 0, 0},
         {0, 0, 1},
         100,
         engine::PhysicsWorld::kAllLayers,
         "near",
         2.5f},
        {"its layer left out", {0, 0, 0}, {0, 0, 2}, 100, ~(1u << 3), "compound", 9.5f},
        {"the child of a compound",
         {0, 5, 0},
         {0, 0, 1},
         100,
         engine::PhysicsWorld::kAllLayers,
         "side",
         9.5f},
        {"too short", {0, 0, 0}, {0, 0, 1}, 2, engine::PhysicsWorld::kAllLayers, nullptr, 0},
        {"no direction", {0, 0, 0}, {0, 0, 0}, 100, engine::PhysicsWorld::kAllLayers, nullptr, 0},
        {"nothing there", {0, 0, 0}, {0, 1, 0}, 100, engine::PhysicsWorld::kAllLayers, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = world().physics().Raycast(c.origin, c.direction, c.maxDistance, c.layers);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        // A hit names the object that holds the collider, so the compound's child is reported as
        // "side" and not as its body.
        EXPECT_EQ(hit->collider->gameObject().name, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    }
}

// A bouncy ball dropped onto a bouncy floor: it bounces only if it lands faster than the
// world's threshold, so bouncy bodies can still come to rest.
TEST_F(ColliderTest, OnlyImpactsFasterThanTheWorldsBounceThresholdBounce) {
    EXPECT_FLOAT_EQ(world().physics().bounceThreshold(), 0.2f) << "Bullet's own by default";
    struct Row {
        float threshold;  // m/s
        float impactSpeed;
        bool bounces;
    } rows[] = {{0.2f, 1.0f, true}, {2.0f, 1.0f, false}, {2.0f, 5.0f, true}};
    engine::GameObject& floor = Floor();
    floor.GetComponent<engine::BoxCollider>()->bounciness = 1.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.impactSpeed << " m/s against " << row.threshold);
        world().physics().SetBounceThreshold(row.threshold);
        engine::Rigidbody& ball = Ball("Ball", {0.0f, 0.8f, 0.0f});
        ball.GetComponent<engine::SphereCollider>()->bounciness = 1.0f;
        // Without gravity the ball reaches the floor at just the speed set below.
        ball.useGravity = false;
        ball.SetVelocity({0.0f, -row.impactSpeed, 0.0f});
        Steps(40);
        // A bounce must return more than half the impact speed upwards, and a ball that stays down
        // falls short of that. At 5 m/s the line is 2.5.
        EXPECT_EQ(ball.velocity().y > 0.5f * row.impactSpeed, row.bounces) << ball.velocity().y;
        sim().scene().Destroy(ball.gameObject());
        Steps(1);
    }
}

}  // namespace
}  // namespace physics_test
