/*
 * Checks how the boy turns, slides, staggers, walks and dies, and how the joints carry his bat, by
 * calling his methods and reading bodies, transforms and materials back. Most tests begin with
 * StartWithSpeeds, which starts a level and lets the bat come to rest. A simulated frame lasts a
 * sixtieth of a second unless a test steps the world itself, so one drag moves him by his speed
 * divided by 60. Tests that loop over cases destroy the level at the end of each pass, so the next
 * start meets no earlier boy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/player/PlayerTest.h"

namespace player_test {
namespace {

using engine::Vector3;

// Yaw in (-180, 180], so small left turns read as negative.
float SignedYaw(const engine::Transform& transform) {
    // EulerAngles gives the yaw from 0 up to 360, so 350 becomes -10, while 180 itself stays
    // positive.
    float yaw = engine::EulerAngles(transform.rotation()).y;
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

// Where the bat lies round the boy, as a compass bearing in degrees (0 straight ahead).
float BatBearing(const engine::Transform& boy, const engine::Rigidbody& bat) {
    // Taking x before z puts 0 on the forward axis and makes the angle grow to the right, as yaw
    // does: a bat straight to his right reads 90.
    Vector3 offset = bat.position() - boy.position();
    return std::atan2(offset.x, offset.z) * engine::kRad2Deg;
}

class BoyTest : public PlayerTest {
protected:
    // The speeds go into the data before the level starts, so they hold from the boy's first
    // frame.
    game::Boy& StartWithSpeeds(float slide, float turn) {
        data().boyMoveSpeed = slide;
        data().boyRotationSpeed = turn;
        game::Boy& boy = StartLevel();
        // Lets the bat settle on its springs.
        sim().StepSeconds(1);
        return boy;
    }
    // One call is a single frame's worth of dragging, and it takes effect in the call itself.
    void Drag(game::Boy& boy, bool right) { right ? boy.MoveRight() : boy.MoveLeft(); }
};

// At the game's turn speed, a second of dragging turns him one and a half times; the bat, dragged
// round by its handle, follows him all the way, trailing behind.
TEST_F(BoyTest, TurningTheBoySwingsTheBatRoundHimThroughTheJoints) {
    // No slide, so the bat's bearing changes through turning alone. At 540 degrees a second he
    // turns 9 degrees a frame, one and a half turns in the 60 frames.
    game::Boy& boy = StartWithSpeeds(0.0f, 540.0f);
    engine::Transform& body = boy.transform();
    // A kinematic bat would not answer to its joints, and the rest of the test would then measure
    // nothing.
    ASSERT_FALSE(batBody().isKinematic);
    float bearing = BatBearing(body, batBody());
    ASSERT_NEAR(bearing, 0.0f, 1.0f);

    float swept = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        boy.MoveRight();
        sim().StepFrames(1);
        float now = BatBearing(body, batBody());
        // Adds up the short way between neighbouring bearings, so full turns are not lost at the
        // wrap: from 175 to -176 counts as 9 more degrees. This holds while the bat moves less
        // than half a turn in a frame.
        swept += engine::DeltaAngle(bearing, now);
        bearing = now;
        EXPECT_NEAR(engine::Distance(batBody().position(), body.position()), 2.1f, 0.3f)
            << "the joints keep the bat at arm's length, frame " << frame;
    }
    // 540 degrees end at 180, where rounding may give either sign, hence the absolute value.
    EXPECT_NEAR(std::fabs(SignedYaw(body)), 180.0f, 0.01f);
    EXPECT_GT(swept, 400.0f) << "it went round him more than once";
    // How far the bat is behind the boy's 540 degrees. The lower bound rules out a bat turned
    // directly with him, the upper one a bat left behind.
    float lag = 540.0f - swept;
    EXPECT_GT(lag, 10.0f) << "it trails the boy: nothing turns it but the joints";
    EXPECT_LT(lag, 120.0f);
}

TEST_F(BoyTest, ADragTurnsHimAndSlidesHimAlongTheWorldsSideAxis) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "left");
        game::Boy& boy = StartWithSpeeds(3.0f, 90.0f);
        // Already turned: the slide still follows the world's x, not his own right.
        boy.transform().SetRotation(engine::Euler(0, 40, 0));
        Vector3 start = boy.transform().position();
        Drag(boy, right);
        float side = right ? 1.0f : -1.0f;
        // 90 degrees a second give 1.5 in one frame, so he ends at 41.5 after a drag right and at
        // 38.5 after one left.
        EXPECT_NEAR(SignedYaw(boy.transform()), 40.0f + side * 1.5f, 1e-3f);
        Vector3 moved = boy.transform().position() - start;
        // A slide of 3 units a second moves 0.05 in one frame. Had it followed his own right at 40
        // degrees, x would fall short and z would change.
        EXPECT_NEAR(moved.x, side * 0.05f, 1e-5f);
        EXPECT_EQ(moved.y, 0.0f);
        EXPECT_EQ(moved.z, 0.0f);
        scene().Destroy(level().gameObject());
    }
}

TEST_F(BoyTest, ABorderBlocksTheSlideButKeepsTheTurn) {
    struct Case {
        const char* border;
        bool right;
    };
    for (const Case& c : {Case{"BorderRight", true}, Case{"BorderLeft", false}}) {
        SCOPED_TRACE(c.border);
        game::Boy& boy = StartWithSpeeds(3.0f, 90.0f);
        // The last slide went the other way.
        Drag(boy, !c.right);
        // The border is put right on top of the boy, and the two frames after it let the physics
        // report the overlap.
        engine::BoxCollider& border = Border(c.border, boy.transform().position());
        sim().StepFrames(2);
        ASSERT_FALSE(c.right ? boy.CanMoveRight() : boy.CanMoveLeft());
        EXPECT_TRUE(c.right ? boy.CanMoveLeft() : boy.CanMoveRight());

        // The second pass is the telling one: had the first blocked drag recorded its direction,
        // this one would count as going on the same way and would leave the spin alone.
        for (int frame = 0; frame < 2; ++frame) {
            Vector3 position = boy.transform().position();
            float yaw = SignedYaw(boy.transform());
            // Set anew on each pass, since the drag before it has cleared the spin.
            boyBody().SetAngularVelocity({0, 2, 0});
            Drag(boy, c.right);
            EXPECT_EQ(boy.transform().position(), position) << "no slide into the border";
            EXPECT_NEAR(SignedYaw(boy.transform()) - yaw, c.right ? 1.5f : -1.5f, 1e-3f);
            // The blocked drag left the last slide's direction alone, so every turn against
            // it still stops the spin.
            EXPECT_EQ(boyBody().angularVelocity(), Vector3(0.0f)) << "frame " << frame;
        }
        scene().Destroy(border.gameObject());
        scene().Destroy(level().gameObject());
    }
}

TEST_F(BoyTest, EveryBorderEntryRedirectsTheSpawnerAndLeavingDoesNot) {
    game::Boy& boy = StartWithSpeeds(3.0f, 90.0f);
    Vector3 at = boy.transform().position();
    Vector3 away = at + Vector3(0, 0, 50);
    Border("Untagged", at);
    sim().StepFrames(2);
    EXPECT_TRUE(boy.CanMoveRight());
    // The untagged trigger overlaps him just as a border would, so the tag is what makes the
    // difference.
    EXPECT_EQ(spawner().needToSpawnLeftAmount(), 0) << "other triggers are ignored";

    engine::BoxCollider& border = Border("BorderRight", at);
    sim().StepFrames(2);
    EXPECT_FALSE(boy.CanMoveRight());
    // A border on his right asks for balls on the left, where he can still go.
    EXPECT_EQ(spawner().needToSpawnLeftAmount(), 5);

    // A new count shows which entries reached the spawner.
    spawner().ifBorderThenSpawnThisAmountToOppositeDirecton = 7;
    // Taking the border 50 units away ends the overlap without destroying it, so the same one can
    // be entered again.
    border.transform().SetPosition(away);
    sim().StepFrames(2);
    EXPECT_TRUE(boy.CanMoveRight());
    EXPECT_EQ(spawner().needToSpawnLeftAmount(), 5) << "leaving does not touch the spawner";

    border.transform().SetPosition(at);
    sim().StepFrames(2);
    EXPECT_FALSE(boy.CanMoveRight());
    EXPECT_EQ(spawner().needToSpawnLeftAmount(), 7) << "re-entering tells it again";

    spawner().ifBorderThenSpawnThisAmountToOppositeDirecton = 9;
    // A second border arrives while the first still overlaps him. His blocked state does not
    // change, yet the spawner's count goes to 9, so each entry is passed on and not just the
    // first.
    Border("BorderRight", at);
    sim().StepFrames(2);
    EXPECT_EQ(spawner().needToSpawnLeftAmount(), 9) << "even when he was already blocked";
    EXPECT_EQ(spawner().needToSpawnRightAmount(), 0);
}

TEST_F(BoyTest, ChangingDirectionStopsTheBodyOnceAtTheFirstStepOfTheNewWay) {
    game::Boy& boy = StartWithSpeeds(3.0f, 90.0f);
    // Neither vector is zero, so a body that was stopped can be told from one left alone.
    const Vector3 drift(2, 0, 1);
    const Vector3 spin(0, 3, 0);
    struct Step {
        bool right;
        bool stopsSlide;  // the slide changes direction
        bool stopsSpin;   // the turn goes against the last slide
    };
    // He starts as if his last slide went left.
    const std::vector<Step> steps = {
        {true, true, true}, {true, false, false}, {false, true, true}, {false, false, false}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        // Both velocities are put back for each step and no frame runs before the checks, so any
        // change is the drag's own doing.
        boyBody().SetVelocity(drift);
        boyBody().SetAngularVelocity(spin);
        Drag(boy, steps[i].right);
        EXPECT_EQ(boyBody().velocity(), steps[i].stopsSlide ? Vector3(0.0f) : drift);
        EXPECT_EQ(boyBody().angularVelocity(), steps[i].stopsSpin ? Vector3(0.0f) : spin);
    }
}

TEST_F(BoyTest, TheSwingBackEndsFacingForwardTakingTheNumbersTheLongWay) {
    struct Case {
        float yaw;
        // The yaw runs down to 0 as a plain number, so 350 passes 175 and does not take the short
        // way up to 360.
        float halfway;  // yaw at half the swing
    };
    // Slightly left reads as 350 and swings back through 175.
    for (const Case& c : {Case{30, 15}, Case{350, 175}}) {
        SCOPED_TRACE(c.yaw);
        game::Boy& boy = StartWithSpeeds(3.0f, 90.0f);
        boy.transform().SetRotation(engine::Euler(0, c.yaw, 0));
        // Some motion for the reset to clear, which it must do within the call.
        boyBody().SetVelocity({1, 0, 0});
        boy.ResetMovement();
        EXPECT_EQ(boyBody().velocity(), Vector3(0.0f));
        // The first step ran in the call; 20 more make 21 of the 42 frames.
        sim().StepFrames(20);
        EXPECT_NEAR(engine::EulerAngles(boy.transform().rotation()).y, c.halfway, 0.5f);
        // With the step made in the call and the 20 frames before, this makes 43 steps, one past
        // the 42 of the swing. He has finished by then, so the rotation can be compared exactly.
        sim().StepFrames(22);
        EXPECT_EQ(boy.transform().rotation(), engine::Euler(0, 0, 0));
        scene().Destroy(level().gameObject());
    }
}

TEST_F(BoyTest, EachStaggerPushesHimBackOneShareOfTheFallDistance) {
    struct Case {
        int level;
        float share;  // 3 / 5 lives on the first level, 3 / 3 above it
    };
    for (const Case& c : {Case{1, 0.6f}, Case{2, 1.0f}, Case{7, 1.0f}}) {
        SCOPED_TRACE(c.level);
        // The level decides the number of lives and with it the share, so it is set before the boy
        // is started.
        data().SetLevel(c.level);
        game::Boy& boy = StartWithSpeeds(3.0f, 90.0f);
        Vector3 start = boy.transform().position();
        boy.Stagger();
        sim().StepSeconds(0.25f);
        // A quarter of a second is half the push: 0.3 back on level 1 and 0.5 on the others, with
        // a tenth of that as tolerance.
        EXPECT_NEAR(boy.transform().position().z, start.z - c.share * 0.5f, c.share * 0.05f);
        sim().StepSeconds(0.3f);
        // 0.55 seconds in all, past the half second the push takes, so he must have come to rest
        // on the full share.
        EXPECT_NEAR(boy.transform().position().z, start.z - c.share, 1e-5f);
        EXPECT_EQ(boy.transform().position().x, start.x);
        scene().Destroy(level().gameObject());
    }
}

TEST_F(BoyTest, ASecondStaggerStartsWhereTheFirstLeftHimAndRunsItsFullShare) {
    game::Boy& boy = StartWithSpeeds(3.0f, 90.0f);
    float start = boy.transform().position().z;
    boy.Stagger();
    // Cuts the first push short at 0.2 of its 0.5 seconds, when he is about 0.4 back; the check
    // below asks for more than 0.3.
    sim().StepSeconds(0.2f);
    float between = boy.transform().position().z;
    EXPECT_LT(between, start - 0.3f);
    boy.Stagger();
    sim().StepSeconds(0.6f);
    // Measured from where the second push began. The rest of the first is dropped, so he ends
    // about 1.4 back and not 2.
    EXPECT_NEAR(boy.transform().position().z, between - 1.0f, 1e-5f);
    EXPECT_LT(boy.transform().position().z, start - 1.3f) << "more than one share in all";
}

TEST_F(BoyTest, TheTintEndsWithTheRecordedColoursExactly) {
    data().boyStaggerColor = engine::colors::Red;
    game::Boy& boy = StartWithSpeeds(3.0f, 90.0f);
    // Copied before the stagger, because the tint is written into these same materials.
    std::vector<engine::Color> recorded;
    for (const auto& part : boy.allBoyParts)
        recorded.push_back(part->material().color);

    boy.Stagger();
    // Half toward red at first, then back toward the part's own colour.
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        engine::Color tint = engine::Lerp(engine::colors::Red, recorded[i], 0.5f);
        // The first step back has already run inside the call. It covers a sixtieth of a second
        // out of 0.2, one twelfth of the way to the part's own colour.
        engine::Color expected = engine::Lerp(tint, recorded[i], (1.0f / 60.0f) / 0.2f);
        engine::Color shown = boy.allBoyParts[i]->material().color;
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(shown[channel], expected[channel], 1e-5f) << "part " << i;
        EXPECT_NE(shown, recorded[i]);
    }
    // Uneven frames: the end is exact whatever the steps were.
    for (float frame : {0.013f, 0.029f, 0.007f, 0.031f, 0.011f, 0.023f, 0.017f, 0.05f, 0.03f}) {
        // The nine frames add up to 0.211 seconds and pass the 0.2 of the tint during the last
        // one, so the end falls inside a frame and not on its edge.
        world().Step(frame);
    }
    for (std::size_t i = 0; i < recorded.size(); ++i)
        EXPECT_EQ(boy.allBoyParts[i]->material().color, recorded[i]) << "part " << i;
}

TEST_F(BoyTest, AHiddenPlayerIsInvisibleAndHisBatShowsNoStreak) {
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        data().DEBUG_showPlayer = shown;
        data().SetPerfect(1);
        game::Boy& boy = StartLevel();
        // The argument includes inactive objects, so a part that is switched off now cannot turn
        // up visible later.
        for (const auto& renderer :
             boy.CharacterRoot().gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
            EXPECT_EQ(renderer->enabled, shown) << renderer->gameObject().name;
        }
        // The data changes first and UpdatePerfect then carries it to the bat. For a hidden player
        // the streak stays at the 1 it was started with.
        data().SetPerfect(3);
        boy.UpdatePerfect();
        EXPECT_EQ(streak().perfectStage(), shown ? 3 : 1);
        EXPECT_EQ(streak().stage2.front()->activeSelf(), shown);
        scene().Destroy(level().gameObject());
    }
}

TEST_F(BoyTest, DeathThrowsHimBackWithHisOwnMotionCapped) {
    struct Case {
        const char* name;
        // His motion just before death, and below it the motion right after. Sideways speed grows
        // a hundredfold up to 15, so 0.05 becomes 5 while 1 stops at 15. Spin grows alike up to
        // 10, and the throw back is -4 in each row.
        Vector3 velocity, angularVelocity;
        Vector3 thrown, spun;
    };
    const std::vector<Case> cases = {
        {"at rest", {}, {}, {0, 0, -4}, {}},
        {"drifting", {0.05f, 0, 0}, {0, 0.05f, 0}, {5, 0, -4}, {0, 5, 0}},
        {"fast", {1, 0, 0}, {0, 1, 0}, {15, 0, -4}, {0, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Boy& boy = StartWithSpeeds(3.0f, 90.0f);
        boyBody().SetVelocity(c.velocity);
        boyBody().SetAngularVelocity(c.angularVelocity);
        boy.DeathAnim();
        // Read with no frame stepped since the throw, so gravity has not yet touched the numbers.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(boyBody().velocity()[axis], c.thrown[axis], 1e-5f) << axis;
            EXPECT_NEAR(boyBody().angularVelocity()[axis], c.spun[axis], 1e-5f) << axis;
        }
        scene().Destroy(level().gameObject());
    }
}

TEST_F(BoyTest, DeathLetsTheBatGoAndEndsTheStreakLook) {
    data().boyStaggerColor = engine::colors::Red;
    game::Boy& boy = StartWithSpeeds(3.0f, 90.0f);
    // A streak is built up first, so that its end has a look to take away and a burst to play.
    data().SetPerfect(3);
    boy.UpdatePerfect();
    engine::Color torso = boy.allBoyParts.front()->material().color;

    boy.DeathAnim();
    EXPECT_FALSE(boyBody().isKinematic);
    EXPECT_TRUE(boyBody().useGravity);
    EXPECT_EQ(boyBody().constraints, engine::RigidbodyConstraints::None);
    EXPECT_EQ(batBody().constraints, engine::RigidbodyConstraints::None);
    EXPECT_TRUE(batBody().useGravity);
    // The bat hangs on two kinds of joint, and either one left in place would keep it tied to the
    // boy.
    EXPECT_TRUE(batBody().GetComponents<engine::SpringJoint>().empty());
    EXPECT_FALSE(boy.GetComponentInChildren<engine::CharacterJoint>());
    // The colliders change over: the one used in play goes off as the one for the fallen bat comes
    // on.
    EXPECT_FALSE(boy.bitColliders.front()->enabled);
    EXPECT_TRUE(boy.bitDeathCollider->enabled);
    EXPECT_EQ(BurstCount(kLostStreakBurst), 1);
    EXPECT_FALSE(streak().stage2.front()->activeSelf());
    EXPECT_EQ(streak().perfectParts.front()->material().name, "normal");
    EXPECT_NE(boy.allBoyParts.front()->material().color, torso) << "the tint has started";

    float batHeight = batBody().position().y;
    sim().StepSeconds(1);
    EXPECT_LT(batBody().position().y, batHeight - 2.0f) << "the loose bat falls";
}

TEST_F(BoyTest, TheWalkMovesOnlyInDepthAndHandsPlayBackAtTheEnd) {
    struct Case {
        const char* name;
        // The duration is read during the walk and the time already walked counts. Set to 1.0
        // after half a second, it leaves him half a second to go, so he arrives at frame 60 and
        // not 150.
        float timerFromHalfASecond;  // the walk's duration once half a second has passed
        int lastFrame;               // the frame at which he arrives
    };
    for (const Case& c : {Case{"steady", 2.5f, 150}, Case{"shortened on the way", 1.0f, 60}}) {
        SCOPED_TRACE(c.name);
        // Off at the start, so finding it on at the end shows that arrival handed play back.
        data().boyIsPlaying = false;
        data().boyMoveToNextZoneTimer = 2.5f;
        game::Boy& boy = StartWithSpeeds(3.0f, 90.0f);
        boy.transform().SetPosition({1.5f, 1, 0});
        // Only the depth of 20 is taken from this point; the 7 and the 9 differ from his own place
        // to show that they are ignored.
        boy.MoveToNextZone({7, 9, 20});
        EXPECT_TRUE(boyBody().isKinematic);
        int frame = 0;
        // The body is kinematic for as long as he walks, which makes the flag the sign of arrival.
        // The limit of 200 frames ends the loop if he never gets there.
        for (; frame < 200 && boyBody().isKinematic; ++frame) {
            if (frame == 30) data().boyMoveToNextZoneTimer = c.timerFromHalfASecond;
            Vector3 position = boy.transform().position();
            EXPECT_EQ(position.y, 1.0f);
            EXPECT_LT(position.z, 20.0f);
            sim().StepFrames(1);
        }
        EXPECT_NEAR(frame, c.lastFrame, 1);
        EXPECT_EQ(boy.transform().position(), Vector3(1.5f, 1, 20));
        EXPECT_TRUE(data().boyIsPlaying) << "the round controller took over";
        scene().Destroy(level().gameObject());
    }
}

TEST_F(BoyTest, DragsStillSlideHimDuringTheWalk) {
    game::Boy& boy = StartWithSpeeds(3.0f, 90.0f);
    boy.MoveToNextZone(kNextPlayerPoint);
    for (int frame = 0; frame < 30; ++frame) {
        boy.MoveRight();
        sim().StepFrames(1);
    }
    Vector3 position = boy.transform().position();
    // Thirty drags of 0.05 each: the walk sets his depth and leaves the sideways slide to the
    // player.
    EXPECT_NEAR(position.x, 1.5f, 1e-3f);
    // 30 of the walk's 150 frames are a fifth of the distance.
    EXPECT_NEAR(position.z, kNextPlayerPoint.z * 30.0f / 150.0f, 0.2f);
}

TEST_F(BoyTest, AFrozenBatRidesRigidlyWithTheBoyAndHangsAgainWhenReleased) {
    game::Boy& boy = StartWithSpeeds(3.0f, 90.0f);
    engine::Transform& batRoot = *batBody().transform().parent();
    // A setting unlike the frozen one, so the release can be seen to restore what was there
    // before.
    batBody().constraints = engine::RigidbodyConstraints::FreezeRotationZ;
    // Tilted about all three axes, because the release treats them differently: the yaw of 30 is
    // kept and the other two go back to zero.
    batBody().transform().SetRotation(engine::Euler(20, 30, 10));

    boy.FreezeBit();
    EXPECT_EQ(batRoot.parent(), &boy.transform());
    EXPECT_EQ(batBody().constraints, engine::RigidbodyConstraints::FreezeAll);
    // Taken once the bat is frozen. The walk does not turn the boy, so a rigid ride keeps this
    // offset the same in each frame.
    Vector3 offset = batBody().position() - boy.transform().position();
    boy.MoveToNextZone(kNextPlayerPoint);
    for (int frame = 0; frame < 60; ++frame) {
        sim().StepFrames(1);
        Vector3 now = batBody().position() - boy.transform().position();
        ASSERT_NEAR(engine::Distance(now, offset), 0.0f, 1e-4f) << "frame " << frame;
    }
    // Shows that he really walked, as a boy standing still would also keep the offset.
    EXPECT_GT(boy.transform().position().z, 5.0f);

    boy.UnfreezeBit();
    EXPECT_EQ(batRoot.parent(), &boy.CharacterRoot());
    Vector3 angles = engine::EulerAngles(batBody().transform().rotation());
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 30.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
    EXPECT_EQ(batBody().constraints, engine::RigidbodyConstraints::FreezeRotationZ);
}

}  // namespace
}  // namespace player_test
