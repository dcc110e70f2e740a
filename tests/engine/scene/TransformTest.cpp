#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "tests/support/EngineTest.h"

using engine::Euler;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public testing_support::EngineTest {
protected:
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return scene().CreateGameObject(name, parent).transform();
    }
};

TEST_F(TransformTest, AxesFollowTheRotation) {
    Transform& t = Make("t");
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectNear(t.right(), {0, 0, -1});
    ExpectNear(t.up(), {0, 1, 0});
    t.SetEulerAngles({90, 0, 0});
    ExpectNear(t.forward(), {0, -1, 0});
    ExpectNear(t.up(), {0, 0, 1});
}

TEST_F(TransformTest, ChildPoseComposesThroughTheParent) {
    Transform& parent = Make("parent");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("child", &parent);
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    child.SetPosition({10, 4, 0});
    ExpectNear(child.localPosition(), {0, 2, 0});
    child.SetRotation(Quaternion());
    ExpectNear(child.localEulerAngles(), {0, 270, 0});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOnlyWhenAsked) {
    Transform& a = Make("a");
    a.SetPosition({5, 0, 0});
    a.SetEulerAngles({0, 45, 0});
    Transform& b = Make("b");
    b.SetPosition({1, 1, 1});
    b.SetParent(&a);
    ExpectNear(b.position(), {1, 1, 1});
    ExpectNear(b.eulerAngles(), {0, 0, 0});
    EXPECT_EQ(a.childCount(), 1);

    Transform& c = Make("c");
    c.SetLocalPosition({0, 0, 2});
    c.SetParent(&a, false);
    ExpectNear(c.localPosition(), {0, 0, 2});
    ExpectNear(c.position(), Vector3(5, 0, 0) + a.rotation() * Vector3(0, 0, 2));

    b.SetParent(nullptr);
    ExpectNear(b.position(), {1, 1, 1});
    EXPECT_EQ(a.childCount(), 1);
}

TEST_F(TransformTest, AParentCannotMoveUnderItsOwnChild) {
    Transform& a = Make("a");
    Transform& b = Make("b", &a);
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(world().log().Count(engine::LogLevel::Error), 1u);
}

TEST_F(TransformTest, RotateTurnsAboutOwnOrWorldAxes) {
    Transform& t = Make("t");
    t.SetEulerAngles({0, 0, 90});  // right now points up
    t.Rotate(Vector3(1, 0, 0), 90.0f);
    ExpectNear(t.forward(), Euler(0, 0, 90) * Euler(90, 0, 0) * Vector3(0, 0, 1));
    ExpectNear(t.forward(), {1, 0, 0});

    Transform& w = Make("w");
    w.SetEulerAngles({0, 0, 90});
    w.Rotate(Vector3(1, 0, 0), 90.0f, engine::Space::World);
    ExpectNear(w.up(), Euler(90, 0, 0) * Vector3(-1, 0, 0));
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    Transform& t = Make("t");
    t.SetPosition({1, 2, 3});
    t.LookAt(Vector3(1, 2, 13));
    ExpectNear(t.forward(), {0, 0, 1});
    t.LookAt(Vector3(-9, 2, 3));
    ExpectNear(t.forward(), {-1, 0, 0});
    ExpectNear(t.up(), {0, 1, 0});
    Vector3 before = t.forward();
    t.LookAt(t.position());  // no direction: no change
    ExpectNear(t.forward(), before);
}

TEST_F(TransformTest, FindWalksChildPaths) {
    Transform& ship = Make("Ship");
    Transform& body = Make("Body", &ship);
    Transform& mast = Make("Mast 1", &body);
    EXPECT_EQ(ship.Find("Body/Mast 1").Get(), &mast);
    EXPECT_EQ(ship.Find("Body").Get(), &body);
    EXPECT_FALSE(ship.Find("Mast 1"));
    EXPECT_FALSE(ship.Find("Body/Sail"));
    EXPECT_EQ(&mast.root(), &ship);
}

}  // namespace
