/*
 * Checks the camera's conversions between world, viewport and screen, its matrices and rays, and
 * the choice of the main camera. Known points fix the conventions first; the later tests compare
 * one route through the camera with another, so that they cannot drift apart. Each test sets the
 * screen size before converting, since the aspect ratio comes from the screen and not from the
 * camera. The last two tests follow Camera::main as cameras are tagged, disabled, destroyed and
 * added.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineTest.h"

using engine::Camera;
using engine::Euler;
using engine::Vector3;
using engine::Vector4;
using math_expect::Near;

namespace {

class CameraTest : public testing_support::EngineTest {
protected:
    // The camera keeps its default lens; tests change the public lens fields afterwards and expect
    // the next call to use them.
    Camera& MakeCamera(const char* name, const Vector3& position = {}, const Vector3& euler = {}) {
        engine::GameObject& object = sim().Create(name, position);
        object.transform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }
};

// A viewport point has x and y from 0 at the bottom left to 1 at the top right. Its z is the
// distance along the camera's forward in world units, negative behind the camera.
struct KnownPoint {
    const char* what;
    int screenWidth;
    int screenHeight;
    Vector3 cameraPosition;
    Vector3 cameraEuler;
    Vector3 world;
    Vector3 viewport;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// KnownPoint.
void PrintTo(const KnownPoint& point, std::ostream* out) {
    *out << point.what;
}

class CameraKnownValuesTest : public CameraTest, public testing::WithParamInterface<KnownPoint> {};

TEST_P(CameraKnownValuesTest, WorldToViewportAndBack) {
    const KnownPoint& c = GetParam();
    world().screen().SetSize(c.screenWidth, c.screenHeight);
    Camera& camera = MakeCamera("camera", c.cameraPosition, c.cameraEuler);
    // The angle is the vertical one. At 90 degrees half the view's height equals the distance, so
    // at distance 5 the top edge lies 5 units up. Half the width is that times width over height:
    // 10 units on a 200 by 100 screen.
    camera.fieldOfView = 90.0f;
    EXPECT_TRUE(Near(camera.WorldToViewportPoint(c.world), c.viewport)) << c.what;
    EXPECT_TRUE(Near(camera.ViewportToWorldPoint(c.viewport), c.world)) << c.what;
    // Only x and y scale with the pixels: {1, 0.5, 5} on a 200 by 100 screen becomes {200, 50, 5}.
    // Pixel values are in the hundreds, so these comparisons get a wider tolerance.
    Vector3 screen(c.viewport.x * c.screenWidth, c.viewport.y * c.screenHeight, c.viewport.z);
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(c.world), screen, 1e-3f)) << c.what;
    EXPECT_TRUE(Near(camera.ScreenToWorldPoint(screen), c.world, 1e-3f)) << c.what;
}

// The rotated rows can be checked by hand. From {10, 2, 0} to {15, 2, -5} the offset is {5, 0,
// -5}; with forward at +x and right at -z that is 5 ahead and 5 to the right, the right edge.
// Looking down from height 10, {0, 6, 4} is 4 ahead and 4 up the screen, the top edge. Cases are
// named by index because the descriptions hold spaces and punctuation, which test names do not
// allow.
INSTANTIATE_TEST_SUITE_P(
    Points, CameraKnownValuesTest,
    testing::Values(
        KnownPoint{"straight ahead", 100, 100, {}, {}, {0, 0, 5}, {0.5f, 0.5f, 5}},
        KnownPoint{"right edge", 100, 100, {}, {}, {5, 0, 5}, {1, 0.5f, 5}},
        KnownPoint{"top edge", 100, 100, {}, {}, {0, 5, 5}, {0.5f, 1, 5}},
        KnownPoint{"bottom-left corner", 100, 100, {}, {}, {-2, -2, 2}, {0, 0, 2}},
        KnownPoint{"wide screen: the width spans twice the height",
                   200,
                   100,
                   {},
                   {},
                   {10, 0, 5},
                   {1, 0.5f, 5}},
        KnownPoint{"wide screen, top", 200, 100, {}, {}, {0, 5, 5}, {0.5f, 1, 5}},
        KnownPoint{"portrait phone", 540, 960, {}, {}, {5 * 540.0f / 960.0f, 5, 5}, {1, 1, 5}},
        KnownPoint{"turned right: forward is +x, right is -z",
                   100,
                   100,
                   {0, 0, 0},
                   {0, 90, 0},
                   {5, 0, -5},
                   {1, 0.5f, 5}},
        KnownPoint{
            "moved and turned right", 100, 100, {10, 2, 0}, {0, 90, 0}, {15, 2, -5}, {1, 0.5f, 5}},
        KnownPoint{"looking down: up on screen is +z",
                   100,
                   100,
                   {0, 10, 0},
                   {90, 0, 0},
                   {0, 6, 4},
                   {0.5f, 1, 4}},
        KnownPoint{"behind the camera", 100, 100, {}, {}, {0, 0, -3}, {0.5f, 0.5f, -3}}),
    [](const testing::TestParamInfo<KnownPoint>& info) { return std::to_string(info.index); });

TEST_F(CameraTest, ScreenAndWorldConversionsInvertEachOther) {
    world().screen().SetSize(540, 960);
    Camera& camera = MakeCamera("camera", {3, 8, -12}, {25, -15, 5});
    camera.fieldOfView = 52.0f;
    // The last point lies outside the screen on purpose: conversions extrapolate and do not clamp
    // to the edges.
    for (Vector3 screen : {Vector3(0, 0, 1), Vector3(270, 480, 10), Vector3(540, 960, 35),
                           Vector3(100, 800, 0.5f), Vector3(-50, 1200, 7)}) {
        Vector3 world = camera.ScreenToWorldPoint(screen);
        // The dot product measures depth, not straight-line distance, which would be larger for
        // points away from the centre.
        EXPECT_NEAR(
            engine::Dot(world - camera.transform().position(), camera.transform().forward()),
            screen.z, 1e-3f)
            << "z is the distance along the camera's forward";
        EXPECT_TRUE(Near(camera.WorldToScreenPoint(world), screen, 2e-3f));
    }
    for (Vector3 world : {Vector3(0, 0, 0), Vector3(4, 1, 30), Vector3(-10, 0, 45)}) {
        EXPECT_TRUE(
            Near(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world, 1e-3f));
    }
    // 135 of 540 pixels is 0.25 and 720 of 960 is 0.75; z passes through unchanged.
    Vector3 viewport = camera.ScreenToViewportPoint({135, 720, 3});
    EXPECT_TRUE(Near(viewport, {0.25f, 0.75f, 3}));
    EXPECT_TRUE(Near(camera.ViewportToScreenPoint(viewport), {135, 720, 3}));
}

TEST_F(CameraTest, MatricesProjectWhereTheConversionsDo) {
    world().screen().SetSize(540, 960);
    Camera& camera = MakeCamera("camera", {1, 6, -9}, {30, 10, 0});
    // The right-hand matrix applies first: world to camera, then camera to clip space.
    engine::Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    for (Vector3 point : {Vector3(0, 0, 0), Vector3(3, 1, 12), Vector3(-4, 2, 25)}) {
        Vector4 clip = viewProjection * Vector4(point, 1.0f);
        Vector3 viewport = camera.WorldToViewportPoint(point);
        // Dividing by w gives a range from -1 to 1, and halving and adding 0.5 turns it into the
        // viewport's 0 to 1. A point in the middle goes from 0 to 0.5.
        EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f);
        EXPECT_NEAR(clip.w, viewport.z, 1e-4f) << "w is the distance along forward";
    }
    // Depth runs from -1 at the near plane to 1 at the far plane.
    for (auto [distance, depth] :
         {std::pair{camera.nearClipPlane, -1.0f}, std::pair{camera.farClipPlane, 1.0f}}) {
        // A point off the centre shows that depth depends on the distance along forward alone, so
        // the clip planes are flat.
        Vector3 point = camera.ViewportToWorldPoint({0.3f, 0.6f, distance});
        Vector4 clip = viewProjection * Vector4(point, 1.0f);
        EXPECT_NEAR(clip.z / clip.w, depth, 1e-3f);
    }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndRunThroughThePoint) {
    world().screen().SetSize(200, 100);
    // Turned by 90 degrees, the camera looks along +x. The centre ray therefore starts at x equal
    // to the near distance and keeps the camera's height of 5.
    Camera& camera = MakeCamera("camera", {0, 5, 0}, {0, 90, 0});
    engine::Ray centre = camera.ScreenPointToRay({100, 50, 0});
    EXPECT_TRUE(Near(centre.origin, {camera.nearClipPlane, 5, 0}));
    EXPECT_TRUE(Near(centre.direction, {1, 0, 0}));
    engine::Ray corner = camera.ViewportPointToRay({1, 1, 0});
    EXPECT_NEAR(engine::Magnitude(corner.direction), 1.0f, 1e-5f);
    // The corner ray is slanted and of unit length, so 20 units along it gain less than 20 in
    // depth: the forward part of the direction times 20, on top of the near distance where it
    // starts. The viewport x and y must stay at the corner all the way.
    EXPECT_TRUE(
        Near(camera.WorldToViewportPoint(corner.GetPoint(20.0f)),
             {1, 1, engine::Dot(corner.direction, Vector3(1, 0, 0)) * 20.0f + camera.nearClipPlane},
             1e-3f));
}

TEST_F(CameraTest, LensValuesOutOfRangeStillGiveFinitePoints) {
    world().screen().SetSize(100, 100);
    Camera& camera = MakeCamera("camera");
    // Each value would break plain projection maths: a zero angle has a zero tangent to divide by,
    // a negative near plane lies behind the camera, and the far plane is nearer than the near one.
    camera.fieldOfView = 0.0f;
    camera.nearClipPlane = -1.0f;
    camera.farClipPlane = -5.0f;
    Vector3 viewport = camera.WorldToViewportPoint({1, 1, 10});
    Vector4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix() * Vector4(1, 1, 10, 1);
    engine::Ray ray = camera.ViewportPointToRay({0.5f, 0.5f, 0});
    for (float value : {viewport.x, viewport.y, clip.x, clip.z, clip.w, ray.origin.z}) {
        EXPECT_TRUE(std::isfinite(value));
    }
    EXPECT_GT(ray.origin.z, 0.0f) << "the ray starts in front of the camera";
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabledOne) {
    // Without a camera the returned handle is empty, so callers must test it before use.
    EXPECT_FALSE(Camera::main(world()));
    Camera& plain = MakeCamera("plain");
    EXPECT_EQ(Camera::main(world()).Get(), &plain);
    // The tag must not outweigh being off, whether the component is disabled, as here, or its
    // whole object is inactive, as with the next camera.
    Camera& disabledTagged = MakeCamera("disabled tagged");
    disabledTagged.gameObject().tag = "MainCamera";
    disabledTagged.enabled = false;
    Camera& inactiveTagged = MakeCamera("inactive tagged");
    inactiveTagged.gameObject().tag = "MainCamera";
    inactiveTagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(world()).Get(), &plain);
    Camera& tagged = MakeCamera("tagged");
    tagged.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(world()).Get(), &tagged);
    // The two cameras that were already off must not step in, tagged or not.
    plain.enabled = false;
    tagged.enabled = false;
    EXPECT_FALSE(Camera::main(world()));
}

// The main camera is found among the live cameras, so each way a camera leaves or comes back
// must reach that list: a step's camera is looked up at once, and again after the frame ends
// and frees what was destroyed.
TEST_F(CameraTest, MainFollowsCamerasAsTheyAreDestroyedDeactivatedAndAdded) {
    Camera& first = MakeCamera("first");
    // The camera sits on a child of the rig and not on the rig itself, so deactivating or
    // destroying the rig reaches it only through the hierarchy.
    engine::GameObject& rig = sim().Create("rig");
    engine::GameObject& mount = sim().Create("mount", {}, &rig.transform());
    Camera& mounted = mount.AddComponent<Camera>();
    mount.tag = "MainCamera";
    Camera& second = MakeCamera("second");
    second.gameObject().tag = "MainCamera";
    // Filled in while the steps run. The lambdas capture it by reference and so see the camera
    // made by their own step.
    Camera* late = nullptr;

    // The expected camera is a function because some cameras do not exist until the change has
    // run.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::function<Camera*()> expected;
    };
    // The steps build on each other, so their order matters. The mounted camera was made before
    // the second one and wins again when its rig returns. Once both tagged cameras are gone, the
    // choice falls back to the untagged first.
    const Step steps[] = {
        {"the first tagged camera wins", [] {}, [&] { return &mounted; }},
        {"its rig is deactivated", [&] { rig.SetActive(false); }, [&] { return &second; }},
        {"its rig comes back: creation order, not activation order, decides",
         [&] { rig.SetActive(true); }, [&] { return &mounted; }},
        {"its rig is destroyed", [&] { scene().Destroy(rig); }, [&] { return &second; }},
        {"the second camera's component alone is destroyed", [&] { scene().Destroy(second); },
         [&] { return &first; }},
        {"a camera added later to an old object",
         [&] {
             // The new component shares the object of the first camera, which is then disabled, so
             // returning the object's first camera without looking at its state would fail.
             late = &first.gameObject().AddComponent<Camera>();
             first.enabled = false;
         },
         [&] { return late; }},
        {"the last camera's object is destroyed", [&] { scene().Destroy(first.gameObject()); },
         [] { return nullptr; }},
        {"a fresh tagged camera after all that",
         [&] {
             Camera& fresh = MakeCamera("fresh");
             fresh.gameObject().tag = "MainCamera";
             late = &fresh;
         },
         [&] { return late; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Checked before the frame ends, when a destroyed camera may still be in memory but must
        // no longer be chosen.
        EXPECT_EQ(Camera::main(world()).Get(), step.expected()) << "at once";
        sim().StepFrames(1);
        EXPECT_EQ(Camera::main(world()).Get(), step.expected()) << "after the frame";
    }
}

}  // namespace
