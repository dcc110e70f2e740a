/*
 * Checks which collision and trigger events are delivered, to whom, in what order and at which
 * step. Recorders or probes sit on the objects under test and are attached before the contact
 * begins, since the tests count what they gather while Steps runs. Several tests then change one
 * thing and count again. A contact is reported once on entering and once on leaving, and a removed
 * collider leaves too. Loops over cases share one world, so they clear the scene and step before
 * the next case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "sim/ContactRecorder.h"
#include "tests/engine/physics/PhysicsTest.h"

using engine::Behaviour;
using engine::BoxCollider;
using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;
using Kind = sim::ContactRecorder::Kind;

namespace physics_test {
namespace {

using ContactEventsTest = PhysicsTest;

// Keeps what the last OnCollisionEnter said.
class CollisionProbe : public Behaviour {
public:
    // Stores what the hook is given, so the test can look at it after Steps has returned.
    // expectedTag has to be set beforehand, because the match is made in here.
    void OnCollisionEnter(const engine::Collision& collision) override {
        ++enters;
        otherName = collision.gameObject().name;
        otherTagMatched = collision.CompareTag(expectedTag);
        otherBody = collision.rigidbody;
        contacts = collision.contacts;
        impulse = collision.impulse;
        relativeVelocity = collision.relativeVelocity;
        // Read inside the hook, at the same moment as relativeVelocity, so the two can be compared
        // exactly. Without a body, as on the floor, it stays zero.
        if (auto body = GetComponent<Rigidbody>()) ownVelocity = body->velocity();
    }

    std::string expectedTag;
    int enters = 0;
    std::string otherName;
    bool otherTagMatched = false;
    Ref<Rigidbody> otherBody;
    std::vector<engine::ContactPoint> contacts;
    Vector3 impulse{0.0f};
    Vector3 relativeVelocity{0.0f};
    Vector3 ownVelocity{0.0f};
};

TEST_F(ContactEventsTest, ALandingReportsTheOtherSideToBothAndTheirPartingEndsIt) {
    GameObject& floor = Floor();
    auto& floorProbe = floor.AddComponent<CollisionProbe>();
    floorProbe.expectedTag = "Ball";
    auto& floorEvents = floor.AddComponent<sim::ContactRecorder>();
    Rigidbody& ball = Ball("ball", {0, 2, 0});
    auto& ballProbe = ball.gameObject().AddComponent<CollisionProbe>();
    ballProbe.expectedTag = "Ground";
    auto& ballEvents = ball.gameObject().AddComponent<sim::ContactRecorder>();

    Steps(100);  // falls for about 0.6 s, then rests
    EXPECT_EQ(ballEvents.Count(Kind::CollisionEnter, "Floor"), 1) << "once, however long it rests";
    EXPECT_EQ(ballEvents.Count(Kind::CollisionExit), 0);
    EXPECT_EQ(floorEvents.Count(Kind::CollisionEnter, "ball"), 1);
    ASSERT_EQ(ballProbe.enters, 1);
    EXPECT_TRUE(ballProbe.otherTagMatched);
    EXPECT_FALSE(ballProbe.otherBody) << "the floor is static";
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(ballProbe.contacts.empty());
    for (const engine::ContactPoint& contact : ballProbe.contacts) {
        EXPECT_NEAR(contact.normal.y, 1.0f, 1e-3f) << "from the floor toward the ball";
        EXPECT_NEAR(contact.point.y, 0.0f, 0.05f);
        EXPECT_LT(contact.separation, 0.02f);
    }
    EXPECT_GT(ballProbe.impulse.y, 0.0f) << "the floor pushed the ball up";
    // Relative velocity is the receiver's own minus the other's: the floor's is zero, which leaves
    // the ball's own velocity, and the floor sees it negated.
    EXPECT_EQ(ballProbe.relativeVelocity, ballProbe.ownVelocity) << "against a static floor";
    // Falling 1.5 m under normal gravity ends at about 5.4 m/s, so a value taken before the impact
    // was resolved would be far below -2.
    EXPECT_GT(ballProbe.relativeVelocity.y, -2.0f) << "after the solver stopped the fall";
    EXPECT_TRUE(floorProbe.otherTagMatched);
    EXPECT_EQ(floorProbe.otherBody, &ball);
    ASSERT_FALSE(floorProbe.contacts.empty());
    // The normal points from the other side toward the receiver, so the floor gets the ball's
    // turned round.
    EXPECT_NEAR(floorProbe.contacts.front().normal.y, -1.0f, 1e-3f);
    EXPECT_LT(floorProbe.impulse.y, 0.0f);
    EXPECT_EQ(floorProbe.relativeVelocity, -ballProbe.relativeVelocity);

    ball.SetVelocity({0, 8, 0});
    Steps(10);
    EXPECT_EQ(ballEvents.Count(Kind::CollisionExit, "Floor"), 1);
    EXPECT_EQ(floorEvents.Count(Kind::CollisionExit, "ball"), 1);
    EXPECT_GT(ball.position().y, 1.0f);
}

TEST_F(ContactEventsTest, ATriggerReportsEnterAndExitAndPushesNothing) {
    GameObject& zone = Block("zone", {0, 0, 0}, {2, 2, 2}, true).gameObject();
    zone.tag = "BorderLeft";
    auto& zoneEvents = zone.AddComponent<sim::ContactRecorder>();
    // The zone reaches from -1 to 1, so the ball of radius 0.25 enters near x = -1.25 and is out
    // again past 1.25, a path of 4.25 units from the start.
    Rigidbody& ball = Ball("ball", {-3, 0, 0}, 0.25f);
    ball.useGravity = false;
    ball.SetVelocity({5, 0, 0});
    auto& ballEvents = ball.gameObject().AddComponent<sim::ContactRecorder>();

    Steps(60);
    EXPECT_EQ(zoneEvents.Count(Kind::TriggerEnter, "ball"), 1);
    EXPECT_EQ(zoneEvents.Count(Kind::TriggerExit, "ball"), 1);
    ASSERT_EQ(ballEvents.events().size(), 2u);
    EXPECT_EQ(ballEvents.events()[0].kind, Kind::TriggerEnter);
    EXPECT_EQ(ballEvents.events()[0].otherTag, "BorderLeft");
    EXPECT_EQ(ballEvents.events()[1].kind, Kind::TriggerExit);
    EXPECT_LT(ballEvents.events()[0].fixedStep, ballEvents.events()[1].fixedStep);
    EXPECT_EQ(ball.velocity(), Vector3(5, 0, 0)) << "a trigger pushes nothing";
    EXPECT_EQ(zoneEvents.Count(Kind::CollisionEnter), 0);
}

// Destroys a target from its Update, after the frame's physics steps.
class LateDestroyer : public Behaviour {
public:
    void Update() override {
        // The Ref turns empty once its target is gone, so later frames do nothing.
        if (target) Destroy(*target);
    }
    Ref<engine::Object> target;
};

TEST_F(ContactEventsTest, AColliderThatLeavesWhileInsideATriggerStillExits) {
    struct Case {
        const char* name;
        std::function<void(sim::SimWorld&, Rigidbody&)> leave;
        bool comesBack;  // whether undoing it enters again
        // Set where comesBack is true and null otherwise; it is not called in those cases.
        std::function<void(Rigidbody&)> undo;
    };
    const std::vector<Case> cases = {
        {"collider disabled",
         [](sim::SimWorld&, Rigidbody& ball) {
             ball.GetComponent<engine::SphereCollider>()->enabled = false;
         },
         true,
         [](Rigidbody& ball) { ball.GetComponent<engine::SphereCollider>()->enabled = true; }},
        {"object deactivated",
         [](sim::SimWorld&, Rigidbody& ball) { ball.gameObject().SetActive(false); }, true,
         [](Rigidbody& ball) { ball.gameObject().SetActive(true); }},
        {"collider destroyed",
         [](sim::SimWorld& test, Rigidbody& ball) {
             test.scene().Destroy(*ball.GetComponent<engine::SphereCollider>());
         },
         false, nullptr},
        {"object destroyed",
         [](sim::SimWorld& test, Rigidbody& ball) { test.scene().Destroy(ball.gameObject()); },
         false, nullptr},
        {"object destroyed after the frame's physics",
         [](sim::SimWorld& test, Rigidbody& ball) {
             GameObject& destroyer = test.Create("destroyer");
             destroyer.AddComponent<LateDestroyer>().target =
                 Ref<engine::Object>(ball.gameObject());
         },
         false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& zone = Block("zone", {0, 0, 0}, {2, 2, 2}, true).gameObject();
        auto& zoneEvents = zone.AddComponent<sim::ContactRecorder>();
        Rigidbody& ball = Ball("ball", {0, 0, 0}, 0.25f);
        ball.useGravity = false;
        Steps(2);
        // The ball starts inside, and an exit can be expected only after this enter.
        ASSERT_EQ(zoneEvents.Count(Kind::TriggerEnter, "ball"), 1);

        // Taken before the change, so the exit can be pinned to the very next fixed step.
        std::int64_t leftAt = world().time().fixedStepCount();
        c.leave(sim(), ball);
        Steps(1);
        ASSERT_EQ(zoneEvents.Count(Kind::TriggerExit, "ball"), 1);
        EXPECT_EQ(zoneEvents.events().back().fixedStep, leftAt + 1) << "at the next step";
        // Further steps must not repeat the exit for a collider that is gone.
        Steps(3);
        EXPECT_EQ(zoneEvents.Count(Kind::TriggerExit, "ball"), 1) << "only once";
        // Where the object itself was destroyed, ball refers to something that no longer exists,
        // so it is used again only in the cases that come back.
        if (c.comesBack) {
            c.undo(ball);
            Steps(1);
            EXPECT_EQ(zoneEvents.Count(Kind::TriggerEnter, "ball"), 2);
            scene().Destroy(ball.gameObject());
        }
        scene().Destroy(zone);
        scene().DestroyAll();
        Steps(1);
    }
}

TEST_F(ContactEventsTest, AnEventReachesTheColliderObjectAndItsBodysObject) {
    Floor();
    GameObject& bat = sim().Create("bat", {0, 1, 0});
    auto& batEvents = bat.AddComponent<sim::ContactRecorder>();
    Rigidbody& body = bat.AddComponent<Rigidbody>();
    // Keeps the bat level, so both feet land and stay down.
    body.constraints = engine::RigidbodyConstraints::FreezeRotation;
    // Recorders on the parts show that the collider's own object hears of its contact, while the
    // one on the bat hears of both.
    std::vector<sim::ContactRecorder*> partEvents;
    for (float x : {-1.0f, 1.0f}) {
        GameObject& part = sim().Create("part", {x, 1, 0}, &bat.transform());
        part.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        partEvents.push_back(&part.AddComponent<sim::ContactRecorder>());
    }
    Steps(100);
    EXPECT_EQ(batEvents.Count(Kind::CollisionEnter, "Floor"), 2) << "one per collider pair";
    for (sim::ContactRecorder* events : partEvents) {
        EXPECT_EQ(events->Count(Kind::CollisionEnter, "Floor"), 1);
    }
    EXPECT_NEAR(body.position().y, 0.25f, 0.02f) << "rests on its two feet";
}

TEST_F(ContactEventsTest, EventsNeedABodyAndCollisionsADynamicOne) {
    struct Case {
        const char* name;
        bool trigger;
        bool body;
        bool kinematic;
        int expectedEnters;
    };
    // A trigger needs a body on one side and it may be kinematic; a solid contact is reported just
    // where the body is dynamic.
    const std::vector<Case> cases = {
        {"static collider in a static trigger", true, false, false, 0},
        {"kinematic body in a static trigger", true, true, true, 1},
        {"dynamic body in a static trigger", true, true, false, 1},
        {"kinematic body on a static collider", false, true, true, 0},
        {"dynamic body on a static collider", false, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& zone = Block("zone", {0, 0, 0}, {2, 2, 2}, c.trigger).gameObject();
        auto& zoneEvents = zone.AddComponent<sim::ContactRecorder>();
        // The visitor spans 0.7 to 1.7 in height and the zone ends at 1, so they overlap by 0.3
        // from the first step.
        GameObject& visitor = Block("visitor", {0, 1.2f, 0}, {1, 1, 1}).gameObject();
        if (c.body) {
            Rigidbody& body = visitor.AddComponent<Rigidbody>();
            body.isKinematic = c.kinematic;
            body.useGravity = false;
        }
        Steps(3);
        Kind kind = c.trigger ? Kind::TriggerEnter : Kind::CollisionEnter;
        EXPECT_EQ(zoneEvents.Count(kind, "visitor"), c.expectedEnters);
        // The total equals the expected count, so an event of another kind would show up here.
        EXPECT_EQ(zoneEvents.events().size(), static_cast<std::size_t>(c.expectedEnters));
        scene().DestroyAll();
        Steps(1);
    }
}

TEST_F(ContactEventsTest, ATriggerUnderABodyFollowsItAndPushesNothing) {
    Floor();
    Block("post", {0, 0.5f, 0}, {0.2f, 1, 0.2f});
    GameObject& bat = Block("bat", {3, 1.5f, 0}, {1, 0.2f, 0.2f}).gameObject();
    auto& batEvents = bat.AddComponent<sim::ContactRecorder>();
    Rigidbody& body = bat.AddComponent<Rigidbody>();
    body.useGravity = false;
    // At 2 units per second the trigger reaches the post after 2.7 units and leaves it 0.6 further
    // on.
    body.SetVelocity({-2, 0, 0});
    // Heights keep the parts apart: the post ends at 1.0, the bat begins at 1.4 and the trigger
    // spans 0.55 to 0.95, so it meets the post and not the floor.
    GameObject& sweetSpot = sim().Create("sweet spot", {3, 0.75f, 0}, &bat.transform());
    auto& spot = sweetSpot.AddComponent<BoxCollider>();
    spot.size = {0.4f, 0.4f, 0.4f};
    spot.isTrigger = true;
    // It slides over the post, whose top only the trigger reaches.
    Steps(150);
    EXPECT_EQ(batEvents.Count(Kind::TriggerEnter, "post"), 1) << "reported on the body's object";
    EXPECT_EQ(batEvents.Count(Kind::TriggerExit, "post"), 1);
    EXPECT_EQ(batEvents.Count(Kind::TriggerEnter, "Floor"), 0);
    EXPECT_NEAR(sweetSpot.transform().position().x, body.position().x, 1e-4f);
    EXPECT_EQ(body.velocity(), Vector3(-2, 0, 0)) << "nothing pushed";
}

TEST_F(ContactEventsTest, TriggerEventsComeBeforeCollisionEventsOfTheSameStep) {
    // A bat with its sweet spot: the ball appears touching both at once.
    GameObject& bat = Block("bat", {0, 0, 0}, {1, 1, 1}).gameObject();
    GameObject& sweetSpot = sim().Create("sweet spot", {0, 0, 0}, &bat.transform());
    auto& spot = sweetSpot.AddComponent<BoxCollider>();
    spot.size = {2, 2, 2};
    spot.isTrigger = true;
    // The ball's lower edge is at 0.45, just inside the bat's top at 0.5 and well inside the
    // trigger's at 1, so both contacts begin in the first step.
    Rigidbody& ball = Ball("ball", {0, 0.7f, 0}, 0.25f);
    ball.useGravity = false;
    auto& ballEvents = ball.gameObject().AddComponent<sim::ContactRecorder>();
    Steps(1);
    ASSERT_EQ(ballEvents.events().size(), 2u);
    EXPECT_EQ(ballEvents.events()[0].kind, Kind::TriggerEnter);
    EXPECT_EQ(ballEvents.events()[0].otherName, "sweet spot");
    EXPECT_EQ(ballEvents.events()[1].kind, Kind::CollisionEnter);
    EXPECT_EQ(ballEvents.events()[1].otherName, "bat");
}

// Destroys every ball that hits it, as the game's shredder does.
class Shredder : public Behaviour {
public:
    // Destroys the other object while events of the same step are still being delivered, so
    // delivery has to cope with objects that go away midway.
    void OnCollisionEnter(const engine::Collision& collision) override {
        if (collision.CompareTag("Ball")) Destroy(collision.gameObject());
    }
};

TEST_F(ContactEventsTest, AHookMayDestroyTheOtherSide) {
    GameObject& floor = Floor();
    floor.AddComponent<Shredder>();
    // Still counts the enter and the exit by name, although the ball is destroyed during the
    // enter.
    auto& floorEvents = floor.AddComponent<sim::ContactRecorder>();
    Rigidbody& ball = Ball("ball", {0, 1, 0});
    // Delivered after the shredder's: it must be skipped, as it dies with the ball.
    ball.gameObject().AddComponent<sim::ContactRecorder>();
    // A Ref and not a C++ reference, since the test asks after the destruction whether the ball is
    // gone.
    Ref<GameObject> ballObject(ball.gameObject());
    Steps(60);
    EXPECT_FALSE(ballObject);
    EXPECT_EQ(floorEvents.Count(Kind::CollisionEnter, "ball"), 1);
    EXPECT_EQ(floorEvents.Count(Kind::CollisionExit, "ball"), 1) << "its exit still arrives";
}

TEST_F(ContactEventsTest, IgnoredLayersNeverMeet) {
    struct Case {
        const char* name;
        int ballLayer;
        int floorLayer;
        bool fallsThrough;
    };
    const std::vector<Case> cases = {
        {"ignored pair", 8, 9, true},
        {"ignored pair, other way round", 9, 8, true},
        {"same layer", 8, 8, false},
        {"other layers", 0, 9, false},
    };
    // Set once for the whole loop; the pair is unordered, so (9, 8) is ignored as well.
    world().physics().IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(world().physics().GetIgnoreLayerCollision(9, 8));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& floor = Floor();
        floor.layer = c.floorLayer;
        auto& floorEvents = floor.AddComponent<sim::ContactRecorder>();
        Rigidbody& ball = Ball("ball", {0, 1, 0});
        ball.gameObject().layer = c.ballLayer;
        // A second pair with a trigger, set 5 units aside and on the same layers, runs through the
        // same case.
        GameObject& zone = Block("zone", {5, 0, 0}, {2, 2, 2}, true).gameObject();
        zone.layer = c.floorLayer;
        auto& zoneEvents = zone.AddComponent<sim::ContactRecorder>();
        Rigidbody& visitor = Ball("visitor", {5, 0, 0}, 0.25f);
        visitor.useGravity = false;
        visitor.gameObject().layer = c.ballLayer;
        Steps(50);
        // The ball starts at 1, so it is below -1 only if the floor let it through.
        EXPECT_EQ(ball.position().y < -1.0f, c.fallsThrough) << ball.position().y;
        EXPECT_EQ(floorEvents.events().empty(), c.fallsThrough);
        EXPECT_EQ(zoneEvents.events().empty(), c.fallsThrough) << "the matrix holds for triggers";
        scene().DestroyAll();
        Steps(1);
    }
}

TEST_F(ContactEventsTest, ALayerChangeTakesEffectAtTheNextStep) {
    world().physics().IgnoreLayerCollision(14, 0);
    GameObject& floor = Floor();
    auto& floorEvents = floor.AddComponent<sim::ContactRecorder>();
    Rigidbody& ball = Ball("ball", {0, 0.5f, 0});
    Steps(20);
    EXPECT_NEAR(ball.position().y, 0.5f, 0.01f);
    ASSERT_EQ(floorEvents.Count(Kind::CollisionEnter, "ball"), 1);

    // The ball is at rest on the floor when its layer changes, so a contact that already exists
    // has to be dropped and its exit sent.
    ball.gameObject().layer = 14;
    Steps(1);
    EXPECT_EQ(floorEvents.Count(Kind::CollisionExit, "ball"), 1);
    Steps(30);
    EXPECT_LT(ball.position().y, -0.5f) << "falls through";

    // The ball keeps layer 14; this time the rule for the pair is lifted.
    world().physics().IgnoreLayerCollision(14, 0, false);
    ball.transform().SetPosition({0, 0.5f, 0});
    // Clears the speed gained while falling, so the floor has just a resting ball to hold.
    ball.SetVelocity({0, 0, 0});
    Steps(20);
    EXPECT_NEAR(ball.position().y, 0.5f, 0.01f) << "the matrix itself may change too";
}

}  // namespace
}  // namespace physics_test
