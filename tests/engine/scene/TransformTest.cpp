/*
 * Checks how transforms turn local poses into world poses and back. Most tests build a small
 * hierarchy, change it through a setter and compare world reads with values worked out by hand.
 * The parameterised test reads world values first, applies one change from a table, then compares
 * the reads with matrices multiplied out afresh from the local poses. That order matters: the
 * early reads give a kept value the chance to go stale.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "tests/support/EngineTest.h"

using engine::Euler;
using engine::GameObject;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// The checks are non-fatal, so a wrong vector reports all its bad components. The tolerance
// absorbs float rounding, as a 90 degree turn need not give an exact 0.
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
    // Scale, then turn, then move: (0, 0, 1) doubles to (0, 0, 2), the parent's yaw of 90 takes it
    // to (2, 0, 0), and adding (10, 0, 0) gives (12, 0, 0).
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    // The local position comes from undoing the parent's pose: (10, 4, 0) less (10, 0, 0) is (0,
    // 4, 0), the yaw leaves y alone, and dividing by the scale gives (0, 2, 0).
    child.SetPosition({10, 4, 0});
    ExpectNear(child.localPosition(), {0, 2, 0});
    // No world rotation under a parent turned by 90 needs a local yaw of -90, which reads back as
    // 270.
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
    // With false the local pose is kept and the world pose jumps: a's yaw of 45 takes (0, 0, 2) to
    // about (1.41, 0, 1.41), which puts c near (6.41, 0, 1.41).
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
    // Accepting this would close a loop, and a walk up the parents would never end. The call is
    // refused with both links left as they were and one error logged.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(world().log().Count(engine::LogLevel::Error), 1u);
}

TEST_F(TransformTest, RotateTurnsAboutOwnOrWorldAxes) {
    Transform& t = Make("t");
    t.SetEulerAngles({0, 0, 90});  // right now points up
    // A turn about the object's own axis multiplies on the right. After the roll its x axis is
    // world +y, so the turn swings forward from +z to +x.
    t.Rotate(Vector3(1, 0, 0), 90.0f);
    ExpectNear(t.forward(), Euler(0, 0, 90) * Euler(90, 0, 0) * Vector3(0, 0, 1));
    ExpectNear(t.forward(), {1, 0, 0});

    Transform& w = Make("w");
    w.SetEulerAngles({0, 0, 90});
    // In world space the turn multiplies on the left. The roll has put up at -x, on the turning
    // axis, so it stays there; an own-axis turn would have sent it to +z.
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

// A path is matched name by name from the direct children down, split at slashes, and spaces
// belong to the name. A grandchild's bare name finds nothing.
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

// A chain root > middle > leaf, and a second root to move the middle under.
struct Chain {
    Transform& root;
    Transform& middle;
    Transform& leaf;
    Transform& other;
};

struct CacheCase {
    const char* what;
    std::function<void(Chain&)> change;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// CacheCase. Failures then show the description in place of raw bytes.
void PrintTo(const CacheCase& c, std::ostream* out) {
    *out << c.what;
}

// The world matrix worked out from the local poses alone, with nothing kept between reads.
Matrix4x4 ComposedFromLocals(const Transform& t) {
    // Applied to a point from right to left: scale, rotation, translation. Another order would let
    // the scale or the turn act on the offset too.
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), t.localPosition()) *
                      glm::mat4_cast(t.localRotation()) *
                      glm::scale(Matrix4x4(1.0f), t.localScale());
    return t.parent() ? ComposedFromLocals(*t.parent()) * local : local;
}

class TransformCacheTest : public TransformTest, public testing::WithParamInterface<CacheCase> {};

// Every world value is read before the change, so any value kept from then that the change
// should have refreshed shows up stale.
TEST_P(TransformCacheTest, WorldValuesFollowEveryChangeAboveThem) {
    Transform& root = Make("root");
    root.SetPosition({1, 2, 3});
    root.SetEulerAngles({0, 30, 0});
    Transform& middle = Make("middle", &root);
    middle.SetLocalPosition({0, 1, 2});
    middle.SetLocalScale({2, 2, 2});
    Transform& leaf = Make("leaf", &middle);
    leaf.SetLocalPosition({1, 0, 0});
    leaf.SetLocalEulerAngles({10, 0, 0});
    Transform& other = Make("other");
    other.SetPosition({-5, 0, 0});
    other.SetEulerAngles({0, 0, 45});
    Chain chain{root, middle, leaf, other};
    for (Transform* t : {&root, &middle, &leaf, &other}) {
        (void)t->localToWorldMatrix();
        (void)t->worldToLocalMatrix();
        (void)t->rotation();
        (void)t->lossyScale();
    }

    GetParam().change(chain);

    auto expectNear = [](const Matrix4x4& actual, const Matrix4x4& expected) {
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row)
                EXPECT_NEAR(actual[column][row], expected[column][row], 1e-4f);
        }
    };
    // The leaf goes first, before reads on its ancestors could have brought them up to date for
    // it.
    for (Transform* t : {&leaf, &middle, &root}) {
        SCOPED_TRACE(t->gameObject().name);
        Matrix4x4 expected = ComposedFromLocals(*t);
        // The inverse is asked for ahead of the forward matrix, so it has to notice the change by
        // itself.
        expectNear(t->worldToLocalMatrix(), glm::inverse(expected));
        ExpectNear(t->InverseTransformPoint({1, 2, 3}),
                   Vector3(glm::inverse(expected) * engine::Vector4(1, 2, 3, 1)));
        expectNear(t->localToWorldMatrix(), expected);
        // In GLM's column layout column 3 holds the translation, and columns 2 and 1 hold where z
        // and y point, lengthened by the scale, hence the normalising.
        ExpectNear(t->position(), Vector3(expected[3]));
        ExpectNear(t->forward(), glm::normalize(Vector3(expected[2])));
        ExpectNear(t->up(), glm::normalize(Vector3(expected[1])));
        ExpectNear(t->lossyScale(),
                   Vector3(glm::length(Vector3(expected[0])), glm::length(Vector3(expected[1])),
                           glm::length(Vector3(expected[2]))));
    }
}

// Test names take the index because GoogleTest allows letters, digits and underscores there, not
// the spaces and commas of the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Changes, TransformCacheTest,
    testing::Values(CacheCase{"the root moves",
                              [](Chain& c) {
                                  c.root.SetPosition({4, 0, -1});
                              }},
                    CacheCase{"the root turns",
                              [](Chain& c) { c.root.Rotate(Vector3(0, 1, 0), 90.0f); }},
                    CacheCase{"the root grows",
                              [](Chain& c) {
                                  // Stretching x alone adds no shear here, as the leaf turns about
                                  // x and so mixes y with z, which share a scale. The leaf's
                                  // column lengths come to 6, 2 and 2.
                                  c.root.SetLocalScale({3, 1, 1});
                              }},
                    CacheCase{"the middle moves",
                              [](Chain& c) {
                                  c.middle.SetLocalPosition({0, 0, 5});
                              }},
                    CacheCase{"the root moves twice with the middle read between",
                              [](Chain& c) {
                                  c.root.SetPosition({0, 0, 9});
                                  (void)c.middle.position();
                                  c.root.SetPosition({0, 3, 9});
                              }},
                    CacheCase{"the middle goes under another root keeping its local pose",
                              [](Chain& c) { c.middle.SetParent(&c.other, false); }},
                    CacheCase{"the middle goes under another root, which then turns",
                              [](Chain& c) {
                                  c.middle.SetParent(&c.other);
                                  (void)c.leaf.position();
                                  c.other.SetEulerAngles({0, 90, 0});
                              }},
                    CacheCase{"the old root moves after the middle left it",
                              [](Chain& c) {
                                  // Once detached, the middle's expected matrix no longer includes
                                  // the root, so a link left behind would show as a shift of about
                                  // 100.
                                  c.middle.SetParent(nullptr);
                                  (void)c.leaf.position();
                                  c.root.SetPosition({100, 0, 0});
                              }},
                    CacheCase{"the leaf is placed in world space",
                              [](Chain& c) {
                                  c.leaf.SetPositionAndRotation({7, 7, 7}, Euler(0, 45, 0));
                                  c.middle.Translate({1, 0, 0});
                              }},
                    // Rotations are brought up to date without the matrices, and inverses
                    // after them: a chain read in part must still hear of the next change.
                    CacheCase{"the root moves, the leaf's rotation is read, the root turns",
                              [](Chain& c) {
                                  c.root.SetPosition({0, 5, 0});
                                  (void)c.leaf.rotation();
                                  c.root.SetEulerAngles({0, 0, 60});
                              }},
                    CacheCase{"the root turns, the leaf's matrix is read, the root grows evenly",
                              [](Chain& c) {
                                  c.root.SetEulerAngles({20, 0, 0});
                                  (void)c.leaf.localToWorldMatrix();
                                  // Even growth changes no direction, so the matrices, positions
                                  // and lossyScale have to give a stale value away.
                                  c.root.SetLocalScale({3, 3, 3});
                              }},
                    CacheCase{"the middle moves, its inverse is read, the root moves",
                              [](Chain& c) {
                                  c.middle.SetLocalPosition({3, 0, 0});
                                  (void)c.middle.InverseTransformPoint({0, 0, 0});
                                  c.root.SetPosition({-2, 0, 0});
                              }}),
    [](const testing::TestParamInfo<CacheCase>& info) { return std::to_string(info.index); });

}  // namespace
