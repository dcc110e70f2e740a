/*
 * Checks the camera's moves against numbers worked out in the tests: the follow after the boy, the
 * blends between framings, the shakes, the stop after a death and the ride behind the last ball. A
 * test typically starts a level and the follow, triggers a move, steps frames and reads the
 * camera's transform or offsets back. Where a move takes its first step inside the starting call,
 * that call counts as a frame. Tests that start a level in each pass of a loop destroy it at the
 * end of the pass, so the next one begins with a new level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/physics/SphereCollider.h"
#include "tests/game/player/PlayerTest.h"

namespace player_test {
namespace {

using engine::Quaternion;
using engine::Vector3;

class GameCameraTest : public PlayerTest {
protected:
    // The transform that the game camera moves, as opposed to camera(), the component that holds
    // the offsets and starts the moves.
    engine::Transform& lens() { return camera().transform(); }
    // Turning a rotation back into angles adds rounding, so these are compared with a tolerance,
    // while whole rotations are compared exactly.
    Vector3 Angles() { return engine::EulerAngles(lens().rotation()); }
    // The level with the character root moved off the origin, so offsets and absolute poses
    // differ; the follow started on him.
    game::Boy& StartFollowing() {
        // The root has to move before the follow starts, because the follow measures its offsets
        // from where the boy stands at that moment.
        game::Boy& boy = StartLevel();
        boy.CharacterRoot().SetPosition(kRoot);
        camera().StartMoveAfterBoy();
        return boy;
    }
    // Off the grid, with the framings, so that a blend which is not exact at its end shows.
    static constexpr Vector3 kRoot{2.3f, 1.37f, 3.11f};
};

// No level is started and no frame stepped: this is the pose the camera has straight after the
// scene is built.
TEST_F(GameCameraTest, BeforeTheFirstRoundItShowsTheBridgeFramingPulledBack) {
    EXPECT_EQ(lens().position(), kBridgePosition + Vector3(0, -0.17f, -3));
    EXPECT_EQ(lens().rotation(), engine::Euler(kBridgeRotation));
}

// Each frame leaves 0.925 of the gap on all three axes. A gap of 10 is 9.25 right after the
// starting call, 8.556 one frame later and about 4.59 at the tenth check.
TEST_F(GameCameraTest, TheFollowClosesAFixedShareOfTheGapEveryFrame) {
    game::Boy& boy = StartLevel();
    lens().SetPosition({10, 20, -30});
    Quaternion rotation = lens().rotation();
    camera().StartMoveAfterBoy();
    // The target point: the boy's x, and his height and depth plus the play framing's.
    const Vector3 target =
        boy.transform().position() + Vector3(0, kStartPosition.y, kStartPosition.z);
    Vector3 gap = Vector3(10, 20, -30) - target;
    for (int frame = 0; frame < 10; ++frame) {
        // Shrunk before the first comparison, since the starting call has already made one step.
        gap *= 0.925f;
        Vector3 now = lens().position() - target;
        for (int axis = 0; axis < 3; ++axis)
            ASSERT_NEAR(now[axis], gap[axis], 1e-4f) << "frame " << frame << ", axis " << axis;
        sim().StepFrames(1);
    }
    EXPECT_EQ(lens().rotation(), rotation) << "the follow never turns the camera";
}

// One second is played at each rate. At 60 frames 61 steps leave about 0.09 of the 10 units, at 30
// frames 31 steps leave about 0.89. A follow scaled by frame time would leave nearly the same gap
// in both.
TEST_F(GameCameraTest, TheFollowsFactorIsPerFrameSoALowerFrameRateCatchesUpSlower) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        game::Boy& boy = StartLevel();
        const float targetX = boy.transform().position().x;
        lens().SetPosition({targetX + 10, 0, 0});
        camera().StartMoveAfterBoy();
        // Steps the world directly, because the length of the frame is what this test varies.
        for (int frame = 0; frame < fps; ++frame)
            world().Step(1.0f / static_cast<float>(fps));
        // The first step runs in the call, then one per frame.
        EXPECT_NEAR(lens().position().x - targetX, 10.0f * std::pow(0.925f, fps + 1), 1e-4f);
        // The follow is stopped before the boy it runs after is destroyed with his level.
        camera().StopMoveAfterBoy();
        scene().Destroy(level().gameObject());
    }
}

// Each blend is looked at twice: halfway, where the angles show which path it takes, and after its
// end, where rotation and offsets must match to the last bit. A blend that merely comes close to
// its target fails.
TEST_F(GameCameraTest, AFramingBlendsTheAngleNumbersAndEndsExactlyOnItsTargets) {
    struct Case {
        const char* name;
        std::function<void(game::GameCamera&)> start;
        Vector3 halfway;  // the angles a quarter second in
        Vector3 rotation;
        // The framing offset the follow ends with, from the character root.
        std::optional<Vector3> framing;
    };
    // For the death the yaw halfway is (0 + 350) / 2 = 175; a blend along the shortest turn would
    // show 355 there.
    const std::vector<Case> cases = {
        {"main",
         [](game::GameCamera& c) { c.MainRotation(); },
         {32.5f, 5, 0},
         kStartRotation,
         kStartPosition},
        {"smooth reset",
         [](game::GameCamera& c) { c.ResetPositionSmooth(); },
         {32.5f, 5, 0},
         kStartRotation,
         kStartPosition},
        {"bridge",
         [](game::GameCamera& c) { c.BridgeRotation(); },
         {32.5f, 5, 0},
         kBridgeRotation,
         kBridgePosition},
        // From yaw 0 to 350 the numbers pass through 175: the long way round.
        {"death",
         [](game::GameCamera& c) { c.DeathRotation(); },
         {47.5f, 175, 0},
         kDeathRotation,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Boy& boy = StartFollowing();
        const Vector3 boyStart = boy.transform().position();
        c.start(camera());
        // The starting call and 14 frames make 15 steps of a sixtieth, 0.25 s of a half-second
        // blend. One frame more or less would move the death's yaw by over 11 degrees, far outside
        // the tolerance.
        sim().StepFrames(14);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(Angles()[axis], c.halfway[axis], 0.05f) << axis;
        // Goes a few frames past the end, so a blend that overshoots or keeps running would show
        // as well.
        sim().StepFrames(20);
        EXPECT_EQ(lens().rotation(), engine::Euler(c.rotation));
        if (c.framing) {
            // The expected offset is the framing point seen from the boy's position when the
            // follow began. Keep the order of the sums: grouped differently, floats can round to
            // another last bit, and this comparison is exact.
            EXPECT_EQ(camera().yModifier(), (kRoot + *c.framing).y - boyStart.y);
            EXPECT_EQ(camera().zModifier(), (kRoot + *c.framing).z - boyStart.z);
        } else {
            EXPECT_EQ(camera().yModifier(), kStartPosition.y) << "the death keeps the play offsets";
            EXPECT_EQ(camera().zModifier(), kStartPosition.z);
        }
        camera().StopMoveAfterBoy();
        scene().Destroy(level().gameObject());
    }
}

// The freeze flag must stop the turning half of a move and leave the other half alone. The held
// angles are 5, 6 and 7 so that a turn towards any framing would be noticed.
TEST_F(GameCameraTest, AFrozenRotationIsLeftAloneWhileTheOffsetsStillMove) {
    struct Case {
        const char* name;
        std::function<void(game::GameCamera&)> start;
        Vector3 framing;
    };
    const std::vector<Case> cases = {
        {"main", [](game::GameCamera& c) { c.MainRotation(); }, kStartPosition},
        {"bridge", [](game::GameCamera& c) { c.BridgeRotation(); }, kBridgePosition},
        {"death", [](game::GameCamera& c) { c.DeathRotation(); }, kStartPosition},
        {"resurrection", [](game::GameCamera& c) { c.RessurrectRotation(); }, kStartPosition},
    };
    data().DEBUG_freezeCameraRotation = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Boy& boy = StartFollowing();
        const Vector3 boyStart = boy.transform().position();
        const Quaternion held = engine::Euler(5, 6, 7);
        lens().SetRotation(held);
        c.start(camera());
        sim().StepFrames(40);
        EXPECT_EQ(lens().rotation(), held);
        // A tolerance is used here because the death leaves the offset at the play framing's own
        // number, while this sum goes through kRoot and back and may round differently.
        EXPECT_NEAR(camera().yModifier(), (kRoot + c.framing).y - boyStart.y, 1e-5f);
        EXPECT_NEAR(camera().zModifier(), (kRoot + c.framing).z - boyStart.z, 1e-5f);
        camera().StopMoveAfterBoy();
        scene().Destroy(level().gameObject());
    }
    // The hard reset obeys the flag too: it takes the play position but keeps the rotation it
    // finds.
    lens().SetRotation(engine::Euler(5, 6, 7));
    camera().ResetPositionHard();
    EXPECT_EQ(lens().position(), kStartPosition);
    EXPECT_EQ(lens().rotation(), engine::Euler(5, 6, 7));
}

// No frame is stepped between the call and the checks, so the jump has to be complete when the
// call returns.
TEST_F(GameCameraTest, AHardResetJumpsToThePlayFramingAtOnce) {
    camera().ResetPositionHard();
    EXPECT_EQ(lens().position(), kStartPosition);
    EXPECT_EQ(lens().rotation(), engine::Euler(kStartRotation));
}

// Blending the offsets and applying them are separate: without a running follow the offsets change
// and the camera stays where it is. Starting the follow then discards the blended offsets.
TEST_F(GameCameraTest, AFramingWithoutAFollowMovesOnlyTheOffsets) {
    StartLevel();
    boy().CharacterRoot().SetPosition(kRoot);
    const Vector3 position = lens().position();
    camera().BridgeRotation();
    // 40 frames are about 0.67 s, enough for the half-second blend to finish.
    sim().StepFrames(40);
    EXPECT_EQ(lens().position(), position);
    // No follow has recorded the boy yet, so the offsets are the framing point itself.
    EXPECT_EQ(camera().zModifier(), (kRoot + kBridgePosition).z);
    camera().StartMoveAfterBoy();
    EXPECT_EQ(camera().yModifier(), kStartPosition.y)
        << "a new follow starts from the play framing";
    EXPECT_EQ(camera().zModifier(), kStartPosition.z);
}

// The shake is an offset of its own, read through playerHitVector. Its z must be zero in every
// frame and its length may not exceed the strength, apart from a little rounding.
TEST_F(GameCameraTest, TheShakeStaysInTheScreensPlaneAndEndsAtExactlyZero) {
    struct Case {
        const char* name;
        std::function<void(game::GameCamera&)> start;
        float strength;
        int segments;  // the random ones and the way back
    };
    const std::vector<Case> cases = {
        {"player hit", [](game::GameCamera& c) { c.PlayerHit(); }, 0.12f, 7},
        {"miss", [](game::GameCamera& c) { c.MissHit(); }, 0.15f, 5},
    };
    StartLevel();
    camera().StartMoveAfterBoy();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start(camera());
        // Starts at 1 for the step made inside the call. The limit of 100 keeps a shake that never
        // ends from hanging the test; it then fails the upper bound below.
        int frames = 1;
        float largest = 0.0f;
        while (camera().playerHitVector() != Vector3(0.0f) && frames < 100) {
            Vector3 shake = camera().playerHitVector();
            EXPECT_EQ(shake.z, 0.0f);
            EXPECT_LE(engine::Magnitude(shake), c.strength + 1e-6f);
            largest = std::max(largest, engine::Magnitude(shake));
            sim().StepFrames(1);
            ++frames;
        }
        // Each 0.05 s segment takes three or four frames.
        EXPECT_GE(frames, c.segments * 3);
        // A segment is three frames of a sixtieth, or four when rounding leaves the clock just
        // short. The player hit may therefore last 21 to 28 frames, the miss 15 to 20.
        EXPECT_LE(frames, c.segments * 4);
        // Without this a shake that hardly moves would satisfy the upper limit on its length.
        EXPECT_GT(largest, c.strength * 0.5f);
        sim().StepFrames(10);
        EXPECT_EQ(camera().playerHitVector(), Vector3(0.0f)) << "and it stays at rest";
    }
}

TEST_F(GameCameraTest, AShakeRestartedMidwayGoesOnFromWhereItStood) {
    StartLevel();
    camera().PlayerHit();
    // The end of the first segment: the whole strength in some direction of the screen.
    sim().StepFrames(2);
    const Vector3 before = camera().playerHitVector();
    // The shake must be well away from zero here, or a restart from zero would look the same as
    // one that goes on.
    ASSERT_GT(engine::Magnitude(before), 0.05f);
    // A slow segment shows the new start: a sixtieth of the way to its target.
    camera().playerHitTimer = 1.0f;
    camera().PlayerHit();
    // At a strength of 0.12 the new target is at most 0.24 away, so the first sixtieth moves the
    // shake by no more than 0.004. A restart from zero would stand about 0.118 or more from a
    // full-strength offset.
    EXPECT_LT(engine::Distance(camera().playerHitVector(), before), 0.005f) << "no jump";
}

// The follow is probed twice by shifting the boy: from 0.5 s to 0.8 s after the death, when it
// must still run, and from 1.8 s to 2.1 s, when it must have stopped unless the resurrection at
// 0.5 s called the stop off.
TEST_F(GameCameraTest, AfterADeathTheFollowStopsLaterUnlessTheBoyIsBroughtBack) {
    for (bool resurrected : {false, true}) {
        SCOPED_TRACE(resurrected ? "resurrected" : "left dead");
        game::Boy& boy = StartLevel();
        camera().StartMoveAfterBoy();
        // Lets the follow catch up first, so that what the probes measure comes from their own
        // shift.
        sim().StepSeconds(1);
        // Shifts the boy sideways and returns how far the camera went in the next 0.3 s. A running
        // follow covers about three quarters of the shift in those 18 frames, some 1.5 of 2 units,
        // hence the limit of 1; a stopped one gives exactly 0.
        auto moveBoyAndFollow = [&](float dx) {
            float x = lens().position().x;
            boy.transform().SetPosition(boy.transform().position() + Vector3(dx, 0, 0));
            sim().StepSeconds(0.3f);
            return lens().position().x - x;
        };
        camera().DeathRotation();
        sim().StepSeconds(0.5f);
        if (resurrected) camera().RessurrectRotation();
        EXPECT_GT(moveBoyAndFollow(2), 1.0f) << "still following 0.8 s after the death";
        sim().StepSeconds(1.0f);
        float followed = moveBoyAndFollow(2);
        if (resurrected) {
            EXPECT_GT(followed, 1.0f);
        } else {
            EXPECT_EQ(followed, 0.0f) << "stopped 1.5 s after the death";
        }
        camera().StopMoveAfterBoy();
        scene().Destroy(level().gameObject());
    }
}

// The last ball flies straight at its ship 40 units ahead, high above the island.
class LastHitTest : public GameCameraTest {
protected:
    static constexpr Vector3 kShip{0, 5, 40};
    // From z 3 the ball needs about 2.5 s to reach the ship, so it is still on its way after the
    // 0.3 s and 0.5 s that the tests below let pass.
    static constexpr float kBallSpeed = 15.0f;

    // The follow is running before the ride begins, so the tests also show that the ride takes the
    // camera over from it. Ball and ship are plain objects, as LastHitCam is given just their
    // transforms.
    void Launch() {
        StartLevel();
        camera().StartMoveAfterBoy();
        sim().StepFrames(5);
        ship_ = sim().Create("Last Ship", kShip).transform();
        engine::GameObject& ball = sim().Create("Last Ball", {0, 5, 3});
        ball.AddComponent<engine::SphereCollider>().radius = 0.2f;
        auto& body = ball.AddComponent<engine::Rigidbody>();
        body.useGravity = false;
        body.SetVelocity({0, 0, kBallSpeed});
        ball_ = ball.transform();
        camera().LastHitCam(*ball_, *ship_);
    }
    // The offset is added along the world's axes and does not turn with the ball.
    Vector3 BehindTheBall() { return ball_->position() + camera().ballFollowPosition; }

    // These are references, not raw pointers, because one test destroys an object and afterwards
    // asks which of the two is left.
    engine::Ref<engine::Transform> ship_;
    engine::Ref<engine::Transform> ball_;
};

// Compares the physics step counter before and after each frame. The camera must move in frames
// with a step and stay put exactly in frames without one, so a follow still pulling at it would
// fail here.
TEST_F(LastHitTest, TheBlendIntoTheRideMovesOnlyAtPhysicsSteps) {
    Launch();
    bool sawAFrameWithoutAStep = false;
    for (int frame = 0; frame < 12; ++frame) {
        const std::int64_t steps = world().time().fixedStepCount();
        const Vector3 position = lens().position();
        sim().StepFrames(1);
        if (world().time().fixedStepCount() == steps) {
            sawAFrameWithoutAStep = true;
            EXPECT_EQ(lens().position(), position) << "frame " << frame;
        } else {
            EXPECT_NE(lens().position(), position) << "frame " << frame;
        }
    }
    // Makes sure that the first branch ran at least once; if every frame had held a step, the test
    // would have shown nothing about the others.
    EXPECT_TRUE(sawAFrameWithoutAStep);
}

TEST_F(LastHitTest, ItRidesBehindTheBallFacingTheShipThenComesBackOverTheBoy) {
    Launch();
    // The blend's clock runs twice per physics step, so it is done after half its time.
    sim().StepSeconds(0.3f);
    EXPECT_EQ(lens().position(), BehindTheBall());
    // The dot product of two unit vectors is the cosine of the angle between them: 0.999 allows
    // about 2.6 degrees, the 0.9999 further down about 0.8.
    float facing = engine::Dot(lens().forward(), engine::Normalized(kShip - lens().position()));
    EXPECT_GT(facing, 0.999f);

    // Ride until the ship is close; the follow no longer moves the camera.
    Vector3 switchPoint;
    // Moves on from one camera position to the next until the stop distance is reached. A ride
    // that stalls for a second ends the test through the assertion, so the loop cannot run
    // forever.
    while (engine::Distance(lens().position(), kShip) > camera().distanceToStop) {
        switchPoint = lens().position();
        ASSERT_TRUE(sim().StepUntil([&] { return lens().position() != switchPoint; }, 1.0f));
    }
    const Vector3 stop = lens().position();
    // Halfway through the step back the camera must have left the stopping point but need not have
    // arrived; this rules out a camera that waits and then jumps.
    sim().StepSeconds(camera().levelPassedStepBackTimer / 2);
    EXPECT_GT(engine::Distance(lens().position(), stop), 1.0f) << "on its way";

    sim().StepSeconds(camera().levelPassedStepBackTimer / 2 + 0.1f);
    const Vector3 boy = data().Boy()->transform().position();
    EXPECT_LT(engine::Distance(lens().position(), boy + camera().levelPassedFraming), 1e-3f);
    // A point on the line from the boy to the ship: a share of 0 is the boy, 1 the ship, and 0.25
    // would be a quarter of the way out.
    const Vector3 lookedAt = glm::mix(boy, kShip, camera().levelPassedLookAhead);
    EXPECT_GT(engine::Dot(lens().forward(), engine::Normalized(lookedAt - lens().position())),
              0.9999f)
        << "it faces the water between the boy and the last ship";
}

// A ball that sinks its ship from further off than the stop distance is gone at the hit: the
// ride ends there, and the level-passed screen must still stand over the boy, not the sea.
TEST_F(LastHitTest, ARideCutShortStillEndsOverTheBoy) {
    // The ride depends on two transforms, and either may vanish first, so both cases are played.
    for (const char* gone : {"ball", "ship"}) {
        SCOPED_TRACE(gone);
        Launch();
        // The blend is over by now and the ball has flown 7.5 units, to about z 10.5, well short
        // of the ship.
        sim().StepSeconds(0.5f);
        // Copied before the destruction, because in the second pass the ship is no longer there
        // when the expected view is worked out.
        const Vector3 shipWas = ship_->position();
        // The std::string makes this compare the text; two plain char pointers would be compared
        // by address.
        scene().Destroy(gone == std::string("ball") ? ball_->gameObject() : ship_->gameObject());
        sim().StepSeconds(camera().levelPassedStepBackTimer + 0.1f);
        const Vector3 boy = data().Boy()->transform().position();
        EXPECT_LT(engine::Distance(lens().position(), boy + camera().levelPassedFraming), 1e-3f);
        const Vector3 lookedAt = glm::mix(boy, shipWas, camera().levelPassedLookAhead);
        EXPECT_GT(engine::Dot(lens().forward(), engine::Normalized(lookedAt - lens().position())),
                  0.9999f);
        scene().Destroy(level().gameObject());
        // One of the two is already gone and reads as null; the survivor has to go before the next
        // pass launches a new pair.
        for (auto* left : {ball_.Get(), ship_.Get()})
            if (left) scene().Destroy(left->gameObject());
        sim().StepFrames(1);
    }
}

// The starting angles are set anew for each case, so one setter's result does not carry over to
// the next. The pitch stays at 40 or below, away from 90, where angles read back from a rotation
// are no longer unique.
TEST_F(GameCameraTest, TheDebugSettersReplaceOnlyTheirOwnAngle) {
    struct Case {
        const char* name;
        std::function<void(game::GameCamera&)> set;
        Vector3 angles;
    };
    const std::vector<Case> cases = {
        {"x", [](game::GameCamera& c) { c.DEBUG_SetRotation_x(40); }, {40, 20, 30}},
        {"y", [](game::GameCamera& c) { c.DEBUG_SetRotation_y(50); }, {10, 50, 30}},
        {"z", [](game::GameCamera& c) { c.DEBUG_SetRotation_z(60); }, {10, 20, 60}},
        {"all",
         [](game::GameCamera& c) {
             c.DEBUG_SetRotation({1, 2, 3});
         },
         {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lens().SetRotation(engine::Euler(10, 20, 30));
        c.set(camera());
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(Angles()[axis], c.angles[axis], 1e-3f) << axis;
    }
    // The field of view is read from the engine's camera component, which shows that the setter
    // reaches it.
    camera().DEBUG_SetFov(45);
    EXPECT_EQ(cameraLens().fieldOfView, 45.0f);
}

}  // namespace
}  // namespace player_test
