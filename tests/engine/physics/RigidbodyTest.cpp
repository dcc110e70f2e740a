/*
 * Checks how a body turns forces, gravity, drag, constraints and direct writes to its pose into
 * motion, by stepping a world at 0.02 s and comparing the result with hand-computed numbers.
 * Velocity setters and impulses show at once, while forces, the cap on spin and kinematic moves
 * take effect in the step, so where a check stands relative to Steps matters. Later tests turn to
 * contacts: pushing, resting, a pile simulated twice and a crowd of balls. Most expected values
 * follow from the step length, so changing kStep means working them out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTest.h"

using engine::Distance;
using engine::ForceMode;
using engine::GameObject;
using engine::Magnitude;
using engine::Quaternion;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;

namespace physics_test {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

using RigidbodyTest = PhysicsTest;

// A free ball of mass 2 and radius 0.5 (moment of inertia 0.2) without gravity or drag.
Rigidbody& FreeBall(Rigidbody& body) {
    // A mass other than 1 is what tells Force from Acceleration and Impulse from VelocityChange;
    // with 1 each pair would give the same linear result.
    body.mass = 2.0f;
    body.useGravity = false;
    body.angularDrag = 0.0f;
    return body;
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirOwnRule) {
    struct Case {
        const char* name;
        ForceMode mode;
        bool torque;
        // Both vectors mean angular velocity when torque is set, linear velocity otherwise.
        Vector3 atOnce;     // velocity right after the call
        Vector3 afterStep;  // after one 0.02 s step
    };
    const Vector3 push(10.0f, 0.0f, 0.0f);
    const std::vector<Case> cases = {
        {"force", ForceMode::Force, false, {0, 0, 0}, {0.1f, 0, 0}},                // F / m * dt
        {"acceleration", ForceMode::Acceleration, false, {0, 0, 0}, {0.2f, 0, 0}},  // a * dt
        {"impulse", ForceMode::Impulse, false, {5, 0, 0}, {5, 0, 0}},               // J / m
        {"velocity change", ForceMode::VelocityChange, false, {10, 0, 0}, {10, 0, 0}},
        {"torque", ForceMode::Force, true, {0, 0, 0}, {1, 0, 0}},  // T / I * dt
        {"angular acceleration", ForceMode::Acceleration, true, {0, 0, 0}, {0.2f, 0, 0}},
        {"angular impulse", ForceMode::Impulse, true, {50, 0, 0}, {7, 0, 0}},  // capped at 7
        {"angular velocity change", ForceMode::VelocityChange, true, {10, 0, 0}, {7, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody& body = FreeBall(Ball(c.name, {0, 10, 0}));
        if (c.torque) {
            // Nothing is capped at the call itself: an angular impulse of 10 over an inertia of
            // 0.2 reads 50 here and comes down to 7 in the step.
            body.AddTorque(push, c.mode);
            ExpectNear(body.angularVelocity(), c.atOnce);
        } else {
            body.AddForce(push, c.mode);
            ExpectNear(body.velocity(), c.atOnce);
        }
        Steps(1);
        ExpectNear(c.torque ? body.angularVelocity() : body.velocity(), c.afterStep);
        // A second step without a new call must change nothing, which shows that a force is used
        // up by the step after it.
        Steps(1);
        ExpectNear(c.torque ? body.angularVelocity() : body.velocity(), c.afterStep);
        scene().Destroy(body.gameObject());
    }
}

TEST_F(RigidbodyTest, ForceAtAPositionAlsoTurnsAboutTheCentreOfMass) {
    Rigidbody& body = FreeBall(Ball("ball", {0, 10, 0}));
    // The point is in world space, 0.5 to the side of the centre. VelocityChange leaves mass and
    // inertia out, so the results are the bare push and the bare cross product, visible without a
    // step.
    body.AddForceAtPosition({0, 0, 1}, {0.5f, 10, 0}, ForceMode::VelocityChange);
    ExpectNear(body.velocity(), {0, 0, 1});
    ExpectNear(body.angularVelocity(), {0, -0.5f, 0});  // (0.5, 0, 0) x (0, 0, 1)
}

TEST_F(RigidbodyTest, KinematicBodiesTakeNoForces) {
    Rigidbody& body = Ball("ball", {0, 10, 0});
    body.isKinematic = true;
    body.AddForce({0, 100, 0}, ForceMode::Impulse);
    body.AddTorque({0, 100, 0}, ForceMode::VelocityChange);
    // Gravity is still switched on for this body, so the unchanged position shows that it is
    // ignored along with the pushes.
    Steps(3);
    ExpectNear(body.velocity(), {0, 0, 0});
    ExpectNear(body.position(), {0, 10, 0});
}

TEST_F(RigidbodyTest, GravityPullsOnlyBodiesThatUseIt) {
    Rigidbody& falling = Ball("falling", {0, 10, 0});
    Rigidbody& floating = Ball("floating", {5, 10, 0});
    floating.useGravity = false;
    // Each step updates velocity before position, so the first step already falls by one full
    // increment. The drop is 5.003 units, not the 4.905 of the continuous formula, and the
    // tolerance is tight enough to tell them apart.
    Steps(50);
    // One second of steps: 9.81 * 0.02^2 * (1 + 2 + ... + 50).
    EXPECT_NEAR(falling.position().y, 10.0f - 9.81f * 0.0004f * 1275.0f, 1e-3f);
    EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(floating.position().y, 10.0f);

    world().physics().SetGravity({0, 0, 0});
    float height = falling.position().y;
    Steps(10);
    // Ten steps last 0.2 s, and without gravity the fall goes on at constant speed.
    EXPECT_NEAR(falling.position().y, height - 9.81f * 0.2f, 1e-3f) << "velocity kept, no pull";
    EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3f);
}

TEST_F(RigidbodyTest, DragDividesTheVelocityEveryStep) {
    Rigidbody& body = FreeBall(Ball("ball", {0, 10, 0}));
    body.drag = 5.0f;
    body.angularDrag = 5.0f;
    body.SetVelocity({10, 0, 0});
    body.SetAngularVelocity({0, 5, 0});
    Steps(10);
    // Each step divides by 1 + drag * dt = 1.1, so ten steps keep about 0.386 of the start. The
    // spin starts at 5, below the cap of 7, so drag alone slows it.
    float kept = std::pow(1.0f / (1.0f + 5.0f * kStep), 10.0f);
    EXPECT_NEAR(body.velocity().x, 10.0f * kept, 1e-3f);
    EXPECT_NEAR(body.angularVelocity().y, 5.0f * kept, 1e-3f);

    // A new drag holds from the next step on, each side on its own.
    body.drag = 1.0f;
    body.angularDrag = 0.0f;
    // Taken as the new starting values, so that the second half measures the changed drags alone.
    // Different values for the two drags would expose one being used for both.
    Vector3 velocity = body.velocity();
    Vector3 angularVelocity = body.angularVelocity();
    Steps(10);
    EXPECT_NEAR(body.velocity().x, velocity.x * std::pow(1.0f / (1.0f + kStep), 10.0f), 1e-3f);
    EXPECT_NEAR(body.angularVelocity().y, angularVelocity.y, 1e-4f);
}

TEST_F(RigidbodyTest, FrozenAxesHold) {
    struct Case {
        const char* name;
        RigidbodyConstraints constraints;
        // Indexed x, y, z, in the same order as the axis loop below.
        bool moves[3];
        bool turns;
    };
    const std::vector<Case> cases = {
        {"none", RigidbodyConstraints::None, {true, true, true}, true},
        {"position y", RigidbodyConstraints::FreezePositionY, {true, false, true}, true},
        {"position x and z",
         RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ,
         {false, true, false},
         true},
        {"rotation", RigidbodyConstraints::FreezeRotation, {true, true, true}, false},
        {"all", RigidbodyConstraints::FreezeAll, {false, false, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 start(0, 10, 0);
        Rigidbody& body = Ball(c.name, start);
        body.useGravity = false;
        body.constraints = c.constraints;
        body.SetVelocity({1, 1, 1});
        body.SetAngularVelocity({1, 2, 3});
        // Frozen axes are tested against a velocity already set as well as a force still to be
        // applied; both have to be dropped.
        body.AddForce({5, 5, 5});
        Steps(10);
        Vector3 moved = body.position() - start;
        for (int axis = 0; axis < 3; ++axis) {
            if (c.moves[axis]) {
                EXPECT_GT(std::fabs(moved[axis]), 0.1f) << "axis " << axis;
            } else {
                // Compared exactly, since a frozen axis may not drift even by a rounding error.
                EXPECT_EQ(moved[axis], 0.0f) << "axis " << axis;
                EXPECT_EQ(body.velocity()[axis], 0.0f) << "axis " << axis;
            }
        }
        // The quaternion is the identity, w first. A free ball spinning at about 3.7 rad/s for 0.2
        // s turns some 40 degrees, far above the bound of 5.
        float turned = engine::Angle(body.rotation(), Quaternion(1, 0, 0, 0));
        if (c.turns) {
            EXPECT_GT(turned, 5.0f);
        } else {
            EXPECT_LT(turned, 1e-3f);
        }
        scene().Destroy(body.gameObject());
    }
}

TEST_F(RigidbodyTest, AngularVelocityIsCapped) {
    Rigidbody& body = FreeBall(Ball("ball", {0, 10, 0}));
    body.SetAngularVelocity({0, 30, 0});
    Steps(1);
    EXPECT_NEAR(Magnitude(body.angularVelocity()), 7.0f, 1e-4f);
    body.maxAngularVelocity = 50.0f;
    // The first step has already cut the stored spin to 7, so raising the cap does not bring 30
    // back; it has to be set again.
    body.SetAngularVelocity({0, 30, 0});
    Steps(1);
    EXPECT_NEAR(Magnitude(body.angularVelocity()), 30.0f, 1e-3f);
}

TEST_F(RigidbodyTest, WritingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    GameObject& holder = sim().Create("holder");
    Rigidbody& body = FreeBall(Ball("ball", {0, 10, 0}));
    // The holder stands at the origin, so parenting leaves the ball's world position as it was.
    body.transform().SetParent(&holder.transform());
    body.SetVelocity({1, 0, 0});
    Steps(5);
    ExpectNear(body.position(), {0.1f, 10, 0});

    body.transform().SetPosition({5, 5, 5});
    Steps(1);
    // The step starts from the written position and then adds 1 * 0.02 of ordinary motion. The
    // jump itself must not turn up in the velocity.
    ExpectNear(body.position(), {5.02f, 5, 5});
    ExpectNear(body.velocity(), {1, 0, 0});

    // Moving the parent moves the child's world pose, which counts as a teleport too.
    holder.transform().SetPosition({0, 100, 0});
    Steps(1);
    // The holder's move adds 100 to y, and one more step of the kept velocity takes x from 5.02 to
    // 5.04.
    ExpectNear(body.position(), {5.04f, 105, 5});
}

TEST_F(RigidbodyTest, MoveRotationTurnsAKinematicBodyAndSetsItsTransformAfterTheStep) {
    Rigidbody& body = Ball("ball", {0, 10, 0});
    body.isKinematic = true;
    body.MoveRotation(engine::Euler(0, 90, 0));
    body.MovePosition({1, 10, 0});
    // Both requests are held back until the step, so the pose read before it is still the old one.
    EXPECT_EQ(body.position(), Vector3(0, 10, 0)) << "only at the step";
    Steps(1);
    ExpectNear(body.position(), {1, 10, 0});
    EXPECT_LT(engine::Angle(body.rotation(), engine::Euler(0, 90, 0)), 0.01f);
    ExpectNear(body.velocity(), {50, 0, 0}, 1e-2f);  // 1 unit in 0.02 s
}

TEST_F(RigidbodyTest, AKinematicBodyPushesDynamicOnesOutOfItsWay) {
    // Driven either by writing its transform or by MovePosition, the pusher carries a velocity.
    for (bool byTransform : {true, false}) {
        SCOPED_TRACE(byTransform ? "transform" : "MovePosition");
        Floor(40.0f);
        Rigidbody& ball = Ball("ball", {2, 0.5f, 0});
        GameObject& pusherObject = Block("pusher", {0, 0.5f, 0}, Vector3(1.0f)).gameObject();
        Rigidbody& pusher = pusherObject.AddComponent<Rigidbody>();
        pusher.isKinematic = true;
        for (int i = 1; i <= 100; ++i) {
            // The target advances 0.05 per 0.02 s step, which is the 2.5 units/s checked below,
            // and reaches x = 5 after 100 steps.
            Vector3 next(0.05f * static_cast<float>(i), 0.5f, 0);
            if (byTransform) {
                pusherObject.transform().SetPosition(next);
            } else {
                pusher.MovePosition(next);
            }
            Steps(1);
        }
        EXPECT_NEAR(pusher.position().x, 5.0f, 1e-4f);
        // Holds for the transform writes too: a kinematic body gets its velocity from the distance
        // moved, unlike a dynamic one, which keeps its own when teleported.
        EXPECT_NEAR(pusher.velocity().x, 2.5f, 1e-3f);
        // The front face ends at 5.5 and the ball's radius is 0.5, so a touching ball sits at 6;
        // 5.9 allows for slight overlap.
        EXPECT_GT(ball.position().x, 5.9f) << "pushed ahead of the pusher's front face";
        scene().DestroyAll();
        Steps(1);
    }
}

TEST_F(RigidbodyTest, ABodyTurnedDynamicStartsAtRestUnlessGivenAVelocity) {
    Rigidbody& body = Ball("ball", {0, 10, 0});
    body.isKinematic = true;
    body.useGravity = false;
    for (int i = 1; i <= 5; ++i) {
        body.MovePosition({0.1f * static_cast<float>(i), 10, 0});
        Steps(1);
    }
    EXPECT_NEAR(body.velocity().x, 5.0f, 1e-3f);
    // The 5 units/s came from being moved 0.1 per step and must vanish with the switch, or the
    // ball would drift on from 0.5.
    body.isKinematic = false;
    Steps(5);
    ExpectNear(body.velocity(), {0, 0, 0});
    ExpectNear(body.position(), {0.5f, 10, 0});

    // A mast broken off a ship: released and thrown in the same frame.
    body.isKinematic = true;
    body.MovePosition({1, 10, 0});
    Steps(1);
    body.isKinematic = false;
    // The last move left 25 units/s along x. The velocity is set after the switch, and the final
    // check shows that it alone counts.
    body.SetVelocity({0, 0, 3});
    Steps(5);
    ExpectNear(body.velocity(), {0, 0, 3});
}

TEST_F(RigidbodyTest, ABodyLongAtRestStillAnswers) {
    Floor();
    Rigidbody& ball = Ball("ball", {0, 0.5f, 0});
    Steps(400);  // long past the point where a sleeping simulation would freeze it
    ball.SetVelocity({0, 5, 0});
    Steps(5);
    // Five steps at 5 units/s rise 0.5, less about 0.06 for gravity, so a ball that answers is
    // near 0.94.
    EXPECT_GT(ball.position().y, 0.9f);
}

TEST_F(RigidbodyTest, TheCentreOfMassComesFromTheCollidersByVolume) {
    // A unit cube at the origin and a cube three units across at x = 4: 1 : 27 by volume.
    GameObject& bat = sim().Create("bat", {0, 10, 0});
    bat.AddComponent<engine::BoxCollider>();
    // The barrel has no Rigidbody of its own, so its collider counts towards the bat's body. Its
    // position is given in world space although it has a parent.
    GameObject& barrel = sim().Create("barrel", {4, 10, 0}, &bat.transform());
    barrel.AddComponent<engine::BoxCollider>().size = Vector3(3.0f);
    Rigidbody& body = bat.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.angularDrag = 0.0f;
    Vector3 centre(4.0f * 27.0f / 28.0f, 10, 0);
    ExpectNear(body.worldCenterOfMass(), centre);

    // Spun, it turns about that centre, carrying its origin round it.
    body.SetAngularVelocity({0, 3, 0});
    // Half a second at 3 rad/s is a turn of 1.5 rad. The bat's origin circles the centre at a
    // radius of 3.86 and so ends well over 1 unit from its start.
    Steps(25);
    ExpectNear(body.worldCenterOfMass(), centre, 1e-3f);
    EXPECT_NEAR(Distance(body.position(), centre), centre.x, 1e-3f);
    EXPECT_GT(Distance(body.position(), Vector3(0, 10, 0)), 1.0f);
}

// Two bodies built and stepped in two worlds side by side must agree bit for bit.
void BuildPile(sim::SimWorld& sim) {
    GameObject& floor = sim.Create("floor", {0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().size = {20, 1, 20};
    for (int i = 0; i < 6; ++i) {
        float f = static_cast<float>(i);
        // The offsets, turns and spins differ from box to box, so the stack topples and gives the
        // solver many uneven contacts, where a dependence on order or leftover state would show.
        GameObject& box = sim.Create("box", {0.3f * f, 0.6f + 1.1f * f, 0.1f * f});
        box.transform().SetRotation(engine::Euler(10.0f * f, 20.0f * f, 0));
        box.AddComponent<engine::BoxCollider>();
        box.AddComponent<Rigidbody>().SetAngularVelocity({0.5f, f, 0});
    }
    GameObject& ball = sim.Create("ball", {-3, 3, 0});
    ball.AddComponent<engine::SphereCollider>();
    ball.AddComponent<Rigidbody>().SetVelocity({6, 0, 0.5f});
}

TEST_F(RigidbodyTest, TheSameSceneTwiceGivesTheSameNumbers) {
    // Two worlds of their own rather than the fixture's, so nothing is shared through it.
    sim::SimWorld first;
    sim::SimWorld second;
    BuildPile(first);
    BuildPile(second);
    first.StepSeconds(3.0f);
    second.StepSeconds(3.0f);
    auto bodiesOf = [](sim::SimWorld& sim) { return sim.scene().FindObjectsOfType<Rigidbody>(); };
    std::vector<engine::Ref<Rigidbody>> a = bodiesOf(first);
    std::vector<engine::Ref<Rigidbody>> b = bodiesOf(second);
    ASSERT_EQ(a.size(), 7u);
    ASSERT_EQ(b.size(), a.size());
    bool settledSomewhere = false;
    // Bodies are paired by index, which relies on both searches listing them in the same order.
    // There are seven: six boxes and the ball.
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->position(), b[i]->position()) << i;
        EXPECT_EQ(a[i]->rotation(), b[i]->rotation()) << i;
        EXPECT_EQ(a[i]->velocity(), b[i]->velocity()) << i;
        settledSomewhere |= a[i]->position().y < 3.0f;
    }
    EXPECT_TRUE(settledSomewhere);
}

// Far more bodies touching at once than the world keeps room for up front: each still lands and
// rests on the floor, none falls through it.
TEST_F(RigidbodyTest, ManyMoreRestingContactsThanThePoolsHoldStillHold) {
    Floor(60.0f);
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 300; ++i) {
        // A grid of 20 by 15 with a spacing of 2: ball 0 is at (-19, -15) and ball 299 at (19,
        // 13). Balls one unit wide never touch their neighbours there, and all stand well inside
        // the floor's edge at 30.
        const float x = static_cast<float>(i % 20) * 2.0f - 19.0f;
        const float z = static_cast<float>(i / 20) * 2.0f - 15.0f;
        balls.push_back(&Ball("Ball " + std::to_string(i), {x, 1.0f, z}));
    }
    // The balls drop half a unit, which takes about a third of a second, so most of these three
    // seconds are spent resting.
    Steps(150);
    for (const Rigidbody* ball : balls) {
        EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f) << ball->gameObject().name;
    }
}

}  // namespace
}  // namespace physics_test
