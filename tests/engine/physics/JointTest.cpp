/*
 * Hangs, pushes and twists jointed bodies, then compares their rest positions, angles and contact
 * events with figures worked out from the joint settings. A joint fills in its connected anchor
 * from where the bodies stand when the simulation starts, so the tests place the bodies first and
 * read the anchor after stepping. Tests that loop over cases clear the scene and take one step
 * before the next case is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "sim/ContactRecorder.h"
#include "tests/engine/physics/PhysicsTest.h"

using engine::CharacterJoint;
using engine::Distance;
using engine::GameObject;
using engine::Magnitude;
using engine::Quaternion;
using engine::Rigidbody;
using engine::SpringJoint;
using engine::Vector3;
using Kind = sim::ContactRecorder::Kind;

namespace physics_test {
namespace {

using JointTest = PhysicsTest;

// With spring 100 and damper 10 a mass of 1 settles quickly, mg / k = 0.098 below the band's
// lower edge, which the tolerance puts 0.025 below the anchor.
constexpr float kSag = 9.81f / 100.0f + 0.025f;

TEST_F(JointTest, ASpringHoldsAHangingBodyUntilItIsRemoved) {
    struct Case {
        const char* name;
        bool toBody;  // hung from a kinematic hand rather than from the world
        std::function<void(sim::SimWorld&, SpringJoint&)> remove;
    };
    const std::vector<Case> cases = {
        {"world, joint destroyed", false,
         [](sim::SimWorld& sim, SpringJoint& joint) { sim.scene().Destroy(joint); }},
        {"hand, joint destroyed", true,
         [](sim::SimWorld& sim, SpringJoint& joint) { sim.scene().Destroy(joint); }},
        {"hand, hand destroyed", true,
         [](sim::SimWorld& sim, SpringJoint& joint) {
             // Here the joint component stays on the weight and just its other end goes, so the
             // later fall shows that a spring lets go when its connected body is destroyed.
             sim.scene().Destroy(joint.connectedBody->gameObject());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 top(0, 5, 0);
        Rigidbody& weight = Ball("weight", top, 0.2f);
        auto& joint = weight.gameObject().AddComponent<SpringJoint>();
        joint.spring = 100.0f;
        joint.damper = 10.0f;
        if (c.toBody) {
            GameObject& hand = sim().Create("hand", {0, 6, 0});
            Rigidbody& handBody = hand.AddComponent<Rigidbody>();
            handBody.isKinematic = true;
            joint.connectedBody = engine::Ref<Rigidbody>(handBody);
        }
        // Three seconds. With mass 1 and damper 10 the swing decays as e^(-5t), so practically
        // nothing of it is left by then.
        Steps(150);
        EXPECT_NEAR(Distance(weight.position(), top), kSag, 0.01f);
        EXPECT_LT(Magnitude(weight.velocity()), 0.05f);
        if (c.toBody) {
            // The hand is at y = 6 and the weight started at 5, hence -1. These checks must come
            // before the removal, which destroys the joint itself in two of the cases.
            EXPECT_NEAR(joint.connectedAnchor.y, -1.0f, 1e-5f)
                << "set at the start, in the hand's space";
        } else {
            EXPECT_EQ(joint.connectedAnchor, top) << "set at the start, in world space";
        }

        c.remove(sim(), joint);
        // Half a second of free fall is 9.81 * 0.0004 * (1 + ... + 25) = 1.28 units, on top of the
        // sag, so a released weight is clearly more than 1 below the top.
        Steps(25);
        EXPECT_LT(weight.position().y, top.y - 1.0f) << "falls once the joint is gone";
        scene().DestroyAll();
        Steps(1);
    }
}

TEST_F(JointTest, ASpringIsSlackInsideItsBand) {
    Rigidbody& weight = Ball("weight", {0, 5, 0}, 0.2f);
    weight.useGravity = false;
    auto& joint = weight.gameObject().AddComponent<SpringJoint>();
    joint.spring = 100.0f;
    // Without damping the spring gives back the speed it takes away, so the weight must come up
    // again at nearly 2 units/s.
    joint.damper = 0.0f;
    joint.maxDistance = 1.0f;
    weight.SetVelocity({0, -2, 0});
    // 25 steps at 2 units/s cover exactly the 1 unit of slack, so the weight reaches the edge with
    // its speed unchanged.
    Steps(25);
    EXPECT_NEAR(5.0f - weight.position().y, 1.0f, 1e-4f);
    EXPECT_EQ(weight.velocity(), Vector3(0, -2, 0)) << "free inside the band";
    float deepest = 0.0f;
    // The lowest point falls somewhere among these steps, so the depth is sampled after each one.
    // Speed 2 against a spring of 100 on mass 1 overshoots by about 2 / 10 = 0.2, which lies
    // between the two bounds below.
    for (int i = 0; i < 25; ++i) {
        Steps(1);
        deepest = std::max(deepest, 5.0f - weight.position().y);
    }
    EXPECT_GT(deepest, 1.025f) << "past the band's edge";
    EXPECT_LT(deepest, 1.3f) << "and pulled back";
    EXPECT_GT(weight.velocity().y, 1.0f);
}

TEST_F(JointTest, JointedBodiesCollideOnlyWhenAllowed) {
    for (bool enableCollision : {false, true}) {
        SCOPED_TRACE(enableCollision ? "collision enabled" : "collision disabled");
        // Two overlapping boxes whose anchors coincide, so the spring itself stays idle.
        GameObject& hand = Block("hand", {0, 0, 0}, {1, 1, 1}).gameObject();
        auto& handEvents = hand.AddComponent<sim::ContactRecorder>();
        Rigidbody& handBody = hand.AddComponent<Rigidbody>();
        GameObject& bat = Block("bat", {0, 0.5f, 0}, {1, 1, 1}).gameObject();
        Rigidbody& batBody = bat.AddComponent<Rigidbody>();
        for (Rigidbody* body : {&handBody, &batBody})
            body->useGravity = false;
        auto& joint = bat.AddComponent<SpringJoint>();
        joint.connectedBody = engine::Ref<Rigidbody>(handBody);
        joint.enableCollision = enableCollision;
        Steps(20);
        EXPECT_EQ(handEvents.Count(Kind::CollisionEnter, "bat"), enableCollision ? 1 : 0);
        float gap = batBody.position().y - handBody.position().y;
        if (enableCollision) {
            // The centres start 0.5 apart and unit boxes stop overlapping at 1, so 0.9 leaves room
            // for a little remaining penetration.
            EXPECT_GT(gap, 0.9f) << "pushed apart";
        } else {
            EXPECT_NEAR(gap, 0.5f, 1e-4f) << "left overlapping";
        }
        scene().DestroyAll();
        Steps(1);
    }
}

// The angle by which `q` turns about `axis`, in degrees, for a rotation about that axis.
float TurnAbout(const Quaternion& q, const Vector3& axis) {
    // The vector part holds axis * sin(half angle) and w holds cos(half angle), so atan2 gives the
    // signed half angle. For 70 degrees about x: atan2(0.574, 0.819) is 35, doubled to 70. The
    // axis must have unit length.
    return 2.0f * std::atan2(engine::Dot(Vector3(q.x, q.y, q.z), axis), q.w) * engine::kRad2Deg;
}

TEST_F(JointTest, ACharacterJointHoldsItsAnchorAndLimitsTwistAndSwing) {
    struct Case {
        const char* name;
        Vector3 torque;  // about the joint's axes, which are the world's here
        float limit;     // the angle it comes to rest at, about the torque's axis
    };
    // The joint's axis is world x and its swing axis world y; the third axis is z.
    const std::vector<Case> cases = {
        {"twist up", {1, 0, 0}, 70.0f},
        {"twist down", {-1, 0, 0}, -20.0f},
        {"swing about the swing axis", {0, 1, 0}, 15.0f},
        {"swing back about the swing axis", {0, -1, 0}, -15.0f},
        {"swing about the third axis", {0, 0, 1}, 50.0f},
        {"swing back about the third axis", {0, 0, -1}, -50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& arm = Block("arm", {0, 2, 0}, {1, 0.2f, 0.2f}).gameObject();
        Rigidbody& body = arm.AddComponent<Rigidbody>();
        body.useGravity = false;
        body.angularDrag = 2.0f;
        auto& joint = arm.AddComponent<CharacterJoint>();
        joint.anchor = {-0.5f, 0, 0};
        // The twist limits are left at their defaults, which is where the expected 70 and -20 come
        // from.
        joint.swing1Limit = 15.0f;
        joint.swing2Limit = 50.0f;
        for (int i = 0; i < 150; ++i) {
            // A torque lasts for one step, so it is added again before each to keep the arm
            // pressed against its limit.
            body.AddTorque(c.torque);
            Steps(1);
        }
        // Measured about the torque's own direction, a turn of -20 about x reads as +20 about -x,
        // hence the absolute value of the limit.
        EXPECT_NEAR(TurnAbout(body.rotation(), c.torque), std::fabs(c.limit), 1.0f);
        Vector3 anchor = body.transform().TransformPoint(joint.anchor);
        EXPECT_LT(Distance(anchor, Vector3(-0.5f, 2, 0)), 0.01f) << "the socket holds";
        scene().DestroyAll();
        Steps(1);
    }
}

TEST_F(JointTest, AMovedConnectedAnchorPullsTheBodyAlong) {
    GameObject& boy = sim().Create("boy", {0, 2, 0});
    Rigidbody& boyBody = boy.AddComponent<Rigidbody>();
    boyBody.isKinematic = true;
    GameObject& bat = Block("bat", {0, 2, 1}, {0.2f, 0.2f, 2}).gameObject();
    Rigidbody& batBody = bat.AddComponent<Rigidbody>();
    batBody.useGravity = false;
    auto& joint = bat.AddComponent<CharacterJoint>();
    // The bat's near end: its centre is at z = 1, so this point lies at z = 0, right on the boy.
    joint.anchor = {0, 0, -1};
    joint.connectedBody = engine::Ref<Rigidbody>(boyBody);
    Steps(5);
    EXPECT_NEAR(joint.connectedAnchor.z, 0.0f, 1e-5f);

    // Turned off before the anchor is written, so that the value set by hand is the one the joint
    // uses.
    joint.autoConfigureConnectedAnchor = false;
    joint.connectedAnchor = {0, 0, 1};
    Steps(50);
    // The bat's near end is drawn to z = 1 and its centre lies 1 further on.
    EXPECT_NEAR(batBody.position().z, 2.0f, 0.02f);
}

}  // namespace
}  // namespace physics_test
