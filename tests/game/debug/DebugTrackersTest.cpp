/*
 * Checks where the two debug trackers put their markers, first the projection alone and then both
 * in a running game. The first fixture builds a bare camera, canvas and marker, so world points
 * can be made from known viewport points and mapped back to the canvas. The second drives the
 * trackers through the console's toggles and steps frames, since the markers move during frames
 * and not when input arrives. Expected places come from the same camera or tracker conversion, so
 * those tests are about when a marker moves and what it follows.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/debug/DebugCharacterTracker.h"
#include "game/debug/DebugConsole.h"
#include "game/debug/DebugFingerTracker.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/game/flow/RoundTest.h"
#include "tests/support/EngineTest.h"

namespace {

using math_expect::Near;

// A camera at the origin looking down +z and a 1080 x 1920 canvas with its pivot in the middle.
class CanvasPositionTest : public testing_support::EngineTest {
protected:
    CanvasPositionTest() {
        world().screen().SetSize(1080, 1920);
        scene().Build([&] {
            scene().CreateGameObject("GameData").AddComponent<game::GameData>();
            engine::GameObject& eye = scene().CreateGameObject("Main Camera");
            // The main camera is found by this tag, so it has to be set for the lookup to work.
            eye.tag = engine::Camera::kMainCameraTag;
            camera_ = &eye.AddComponent<engine::Camera>();
            engine::GameObject& canvas = scene().CreateGameObject("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::Canvas>();
            engine::GameObject& marker = scene().CreateGameObject("Marker", &canvas.transform());
            marker.AddComponent<engine::RectTransform>();
            tracker_ =
                &scene().CreateGameObject("Tracker").AddComponent<game::DebugCharacterTracker>();
            // The marker and the canvas rectangle are wired by hand inside the build, so the
            // tracker has both before its first frame.
            tracker_->trackPoint = &marker;
            tracker_->_rectTransform = canvas.GetComponent<engine::RectTransform>();
        });
    }

    // Plain pointers into the scene, which owns the objects; they are filled while the constructor
    // builds it.
    engine::Camera* camera_ = nullptr;
    game::DebugCharacterTracker* tracker_ = nullptr;
};

TEST_F(CanvasPositionTest, TheViewsMiddleAndEdgesMapOntoTheRectangleAroundItsPivot) {
    // The expected numbers below are half and quarter sizes of this rectangle, so a wrong size
    // should stop the test here.
    ASSERT_TRUE(Near(tracker_->_rectTransform->rect().size, engine::Vector2(1080, 1920)));
    struct Case {
        engine::Vector3 viewport;
        engine::Vector3 canvas;
    };
    // Each result is (viewport − 0.5) × size: for 0.75 and 1 that is 0.25 × 1080 = 270 and 0.5 ×
    // 1920 = 960. The depths differ on purpose, as distance from the camera must not change the
    // result.
    for (const Case& c : {Case{{0.5f, 0.5f, 10}, {0, 0, 0}}, Case{{1, 0.5f, 10}, {540, 0, 0}},
                          Case{{0, 0, 25}, {-540, -960, 0}}, Case{{0.75f, 1, 4}, {270, 960, 0}}}) {
        const engine::Vector3 world = camera_->ViewportToWorldPoint(c.viewport);
        EXPECT_TRUE(Near(tracker_->WorldToCanvasPosition(world), c.canvas, 1e-2f))
            << "viewport " << c.viewport.x << ", " << c.viewport.y;
    }
}

class TrackersInTheGameTest : public flow_test::RoundTest {
protected:
    game::DebugConsole& console() { return *scene().FindObjectOfType<game::DebugConsole>(); }
    game::DebugFingerTracker& finger() { return *console().debugFingerTracker; }
    game::DebugCharacterTracker& boyMarker() { return *console().debugCharacterTracker; }
    // Local to the canvas, to match what WorldToCanvasPosition returns, whereas the finger dot
    // below is compared in world space.
    engine::Vector3 MarkerPosition() { return boyMarker().trackPoint->transform().localPosition(); }
    engine::Vector3 FingerDot() { return finger().fingerTrackPoint->transform().position(); }
    // Where the finger tracker puts its dot for a screen point.
    engine::Vector3 DotFor(engine::Vector2 pixel) {
        // The third coordinate is the distance from the camera at which the dot lies; a screen
        // point alone would not fix a place in the world.
        return engine::Camera::main(world())->ScreenToWorldPoint(
            engine::Vector3(pixel, finger().planeDistance));
    }
};

TEST_F(TrackersInTheGameTest, TheFingerDotIgnoresTouchesWhileOffAndWaitsForTheNextTouchOnceOn) {
    Start(4, true);
    engine::Input& pointer = world().input();
    // Kept from before the first touch, so the checks up to the next press can show that the dot
    // has not moved at all.
    const engine::Vector3 start = FingerDot();
    pointer.PointerPressed({100, 200});
    sim().StepFrames(1);
    EXPECT_FALSE(finger().fingerTrackPoint->activeInHierarchy());
    EXPECT_TRUE(Near(FingerDot(), start));

    // Switched on while the finger is still down: nothing moves until a new touch.
    console().Toggle_trackFinger(true);
    pointer.PointerMoved({150, 250});
    sim().StepFrames(2);
    EXPECT_TRUE(finger().fingerTrackPoint->activeInHierarchy());
    EXPECT_TRUE(Near(FingerDot(), start));
    // Lifting the old finger must not place the dot either; only a press made while tracking is on
    // starts it.
    pointer.PointerReleased({150, 250});
    sim().StepFrames(1);
    EXPECT_TRUE(Near(FingerDot(), start));

    pointer.PointerPressed({300, 400});
    sim().StepFrames(1);
    EXPECT_TRUE(Near(FingerDot(), DotFor({300, 400}), 1e-4f));
    pointer.PointerMoved({320, 500});
    sim().StepFrames(1);
    EXPECT_TRUE(Near(FingerDot(), DotFor({320, 500}), 1e-4f)) << "it follows the drag";
    pointer.PointerReleased({320, 500});
    sim().StepFrames(1);
    // The pointer moves far away with no finger down, so a tracker that followed the bare pointer
    // would be caught.
    pointer.PointerMoved({10, 10});
    sim().StepFrames(1);
    EXPECT_TRUE(Near(FingerDot(), DotFor({320, 500}), 1e-4f)) << "and stays where it was lifted";
}

TEST_F(TrackersInTheGameTest, TheBoyMarkerFollowsEachBoyAndWaitsBetweenThem) {
    Play(4);
    // Hiding the boy is what switches his marker on.
    console().Toggle_showPlayer(false);
    sim().StepFrames(1);
    EXPECT_TRUE(Near(MarkerPosition(),
                     boyMarker().WorldToCanvasPosition(theBoy().transform().position()), 1e-3f));

    core().ClearScene();
    sim().StepFrames(1);
    ASSERT_FALSE(data().Boy());
    // Read one frame after the boy is gone, so it is the resting place that the next two frames
    // must keep.
    const engine::Vector3 waiting = MarkerPosition();
    sim().StepFrames(2);
    EXPECT_TRUE(Near(MarkerPosition(), waiting));

    // A new boy is created while tracking stays on, so the marker has to find him by itself,
    // without another toggle.
    core().InitScene();
    sim().StepFrames(1);
    ASSERT_TRUE(data().Boy());
    EXPECT_TRUE(Near(MarkerPosition(),
                     boyMarker().WorldToCanvasPosition(theBoy().transform().position()), 1e-3f));
}

}  // namespace
