/*
 * Runs the boy's timed power-ups in a started level: the big bat, the super spin and the clones. A
 * test picks one up by calling the boy's own method, steps the simulated clock and reads the scene
 * and the count of power-up-over signals. Start has to come first, since it fixes the speeds,
 * starts the level and gives it half a second. Effect time passes only while boyIsPlaying is true,
 * so tests stop the clock by clearing that flag in the shared data.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/SpringJoint.h"
#include "tests/game/player/PlayerTest.h"

namespace player_test {
namespace {

using engine::Vector3;

// The effects last one second of play here.
class PowerUpTest : public PlayerTest {
protected:
    PowerUpTest() { data().powerUpTimer = 1.0f; }

    // Speeds are set before the level starts, and the expected movements come from them: at 60
    // frames a second, 3 units a second is 0.05 a frame and 60 degrees a second is 1 degree a
    // frame.
    game::Boy& Start() {
        data().boyMoveSpeed = 3.0f;
        data().boyRotationSpeed = 60.0f;
        game::Boy& boy = StartLevel();
        sim().StepSeconds(0.5f);
        return boy;
    }
    // Returns the bat's springs in component order: index 0 is the handle spring and index 1 the
    // middle one. The pointers are raw, so they are good only while the bat keeps these joints.
    std::vector<engine::SpringJoint*> BatSprings() {
        std::vector<engine::SpringJoint*> springs;
        for (const auto& joint : batBody().GetComponents<engine::SpringJoint>())
            springs.push_back(joint.Get());
        return springs;
    }
    bool BatIsBig() { return boy().bitTransform->localScale() == boy().bitSuperSizeScale; }
    // The boy and his clones.
    int Boys() { return static_cast<int>(scene().FindObjectsOfType<game::Boy>().size()); }
    // Skips entries whose clone has been destroyed, since a Ref to a destroyed object tests false.
    // An index into the result therefore counts standing clones only.
    std::vector<game::Boy*> LiveClones() {
        std::vector<game::Boy*> live;
        for (const auto& clone : boy().clones()) {
            if (clone) live.push_back(clone.Get());
        }
        return live;
    }
};

TEST_F(PowerUpTest, TheBigBatGrowsOnSoftSpringsAndComesBackAfterItsTime) {
    game::Boy& boy = Start();
    // The boy is turned 30 degrees first, because with no turn the rotation check below would also
    // pass for a bat that was merely reset to zero.
    boy.transform().SetLocalRotation(engine::Euler(0, 30, 0));
    engine::Transform& bat = *boy.bitTransform;

    boy.SuperBitPowerUp();
    EXPECT_EQ(bat.localPosition(), Vector3(0, 0, 3.65f));
    EXPECT_EQ(bat.localScale(), Vector3(2, 2, 2));
    EXPECT_LT(engine::Angle(bat.localRotation(), boy.transform().localRotation()), 1e-3f);
    EXPECT_FALSE(boy.stackJoint->autoConfigureConnectedAnchor);
    EXPECT_EQ(boy.stackJoint->connectedAnchor, Vector3(0, 0, -1.575f));
    // These same pointers are read again after the effect, so the joints have to be retuned in
    // place; replacing them would leave the pointers dangling.
    std::vector<engine::SpringJoint*> springs = BatSprings();
    ASSERT_EQ(springs.size(), 2u);
    EXPECT_EQ(springs[0]->spring, 100.0f);
    EXPECT_EQ(springs[0]->tolerance, kSpringTolerance) << "a stiff (500) spring keeps its slack";
    EXPECT_EQ(springs[1]->spring, 100.0f);
    // Here the two springs differ: the middle one loses its slack while the bat is big, and gets
    // kSpringTolerance back at the end.
    EXPECT_EQ(springs[1]->tolerance, 0.0f);

    // At 0.9 s of a one-second effect the bat is still big. The wait then allows 0.2 s more, so
    // the end has to fall between 0.9 and 1.1 s.
    sim().StepSeconds(0.9f);
    EXPECT_TRUE(BatIsBig());
    ASSERT_TRUE(sim().StepUntil([&] { return !BatIsBig(); }, 0.2f));
    EXPECT_EQ(bat.localPosition(), Vector3(0, 0, 2.104f));
    EXPECT_EQ(bat.localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(boy.stackJoint->connectedAnchor, Vector3(0, 0, -1.604f));
    EXPECT_EQ(springs[0]->spring, kHandleSpring);
    EXPECT_EQ(springs[0]->tolerance, kSpringTolerance);
    EXPECT_EQ(springs[1]->spring, kMiddleSpring);
    EXPECT_EQ(springs[1]->tolerance, kSpringTolerance);
    EXPECT_EQ(PowerUpOverCount(), 1);
}

TEST_F(PowerUpTest, ASecondBigBatRestartsTheTimeAndEndsOnce) {
    game::Boy& boy = Start();
    boy.SuperBitPowerUp();
    sim().StepSeconds(0.6f);
    boy.SuperBitPowerUp();
    sim().StepSeconds(0.6f);
    EXPECT_TRUE(BatIsBig()) << "1.2 s after the first, 0.6 s after the second";
    // Restarted at 0.6 s, the effect is due to end at 1.6 s, and this step reaches 1.7 s. The two
    // further seconds then give a leftover first timer the chance to signal again, which would
    // make the count 2.
    sim().StepSeconds(0.5f);
    EXPECT_FALSE(BatIsBig());
    sim().StepSeconds(2.0f);
    EXPECT_EQ(PowerUpOverCount(), 1);
}

TEST_F(PowerUpTest, EffectTimeStandsStillWhileTheBoyIsNotInPlay) {
    game::Boy& boy = Start();
    boy.SuperBitPowerUp();
    sim().StepSeconds(0.5f);
    // Half a second is used up here. The three seconds that follow would outlast the effect three
    // times over if the clock kept running. Back in play, 0.4 s brings the total to 0.9 s and 0.2
    // s more to 1.1 s, past the end.
    data().boyIsPlaying = false;
    sim().StepSeconds(3.0f);
    EXPECT_TRUE(BatIsBig());
    data().boyIsPlaying = true;
    sim().StepSeconds(0.4f);
    EXPECT_TRUE(BatIsBig());
    sim().StepSeconds(0.2f);
    EXPECT_FALSE(BatIsBig());
}

TEST_F(PowerUpTest, TheSuperSpinTurnsHimFastAndDragsOnlyChooseTheWay) {
    game::Boy& boy = Start();
    engine::Transform& body = boy.transform();
    boy.SuperSpinPowerUp();
    EXPECT_TRUE(boy.superSpinIsOn());
    engine::Ref<engine::GameObject> hurricane = scene().Find("Hurricane");
    ASSERT_TRUE(hurricane);
    EXPECT_EQ(hurricane->transform().parent(), &body);
    // The hurricane is the boy's child and sits half a unit below his position.
    EXPECT_EQ(hurricane->transform().position(), body.position() - Vector3(0, 0.5f, 0));

    // 1450 degrees a second is about 24.17 degrees a frame. That is far below 180, so the signed
    // angle over one frame shows the direction without doubt.
    const float perFrame = 1450.0f / 60.0f;
    // Compares the forward direction before and after one frame around the up axis: a turn to the
    // right is positive, one to the left negative.
    auto turnOverAFrame = [&] {
        engine::Quaternion before = body.rotation();
        sim().StepFrames(1);
        return engine::SignedAngle(before * Vector3(0, 0, 1), body.forward(), Vector3(0, 1, 0));
    };
    EXPECT_NEAR(turnOverAFrame(), -perFrame, 0.01f) << "no drag yet: the last turn was left";
    float x = body.position().x;
    // The drag moves him within the call, before a frame is stepped. At the normal speed of 3 he
    // would slide 0.05; while spinning he slides 11 / 60, about 0.183.
    boy.MoveRight();
    EXPECT_NEAR(body.position().x - x, 11.0f / 60.0f, 1e-4f) << "a spinning boy slides fast";
    EXPECT_NEAR(turnOverAFrame(), perFrame, 0.01f);
    boy.MoveLeft();
    EXPECT_NEAR(turnOverAFrame(), -perFrame, 0.01f);

    sim().StepSeconds(1.0f);
    EXPECT_FALSE(boy.superSpinIsOn());
    // The Ref reads as null once its object is destroyed, so this shows that the hurricane went
    // with the spin.
    EXPECT_FALSE(hurricane);
    EXPECT_EQ(PowerUpOverCount(), 1);
    EXPECT_NEAR(turnOverAFrame(), 0.0f, 1e-3f) << "the spin has stopped";
}

TEST_F(PowerUpTest, ASpinEndedByDeathLeavesTheDeadBoyTurningSlowly) {
    game::Boy& boy = Start();
    boy.SuperSpinPowerUp();
    sim().StepFrames(1);
    // Both flags are cleared before the death animation. DeathAnim itself then ends the spin and
    // sends its one signal, with no frame stepped in between.
    data().boyIsPlaying = false;
    data().boyIsAlive = false;
    boy.DeathAnim();
    EXPECT_FALSE(boy.superSpinIsOn());
    EXPECT_FALSE(scene().Find("Hurricane"));
    EXPECT_EQ(PowerUpOverCount(), 1);
    for (int frame = 0; frame < 10; ++frame) {
        float yaw = engine::EulerAngles(boy.transform().rotation()).y;
        sim().StepFrames(1);
        // DeltaAngle takes the short way round, so a step from 0.5 to 359.5 degrees counts as -1
        // and not as 359.
        float turned = engine::DeltaAngle(yaw, engine::EulerAngles(boy.transform().rotation()).y);
        EXPECT_NEAR(turned, -1.0f, 0.05f) << "60 degrees a second, frame " << frame;
    }
    sim().StepSeconds(3.0f);
    EXPECT_EQ(PowerUpOverCount(), 1) << "its time no longer runs";
}

TEST_F(PowerUpTest, ClonesStandBesideHimOnSoftBatsAndFollowHisDrags) {
    game::Boy& boy = Start();
    // He stands at x = 1, off the centre, so the expected 3 and -1 prove that the clones are
    // placed two units to either side of him and not of the origin.
    boy.transform().SetPosition({1, 1, -0.6f});
    boy.transform().SetRotation(engine::Euler(0, 20, 0));
    boy.SuperClonesPowerUp();
    std::vector<game::Boy*> clones = LiveClones();
    ASSERT_EQ(clones.size(), 2u);
    const float sides[] = {3, -1};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        game::Boy& clone = *clones[i];
        EXPECT_TRUE(clone.isClone());
        engine::Transform& root = clone.CharacterRoot();
        // Beside him, level with the zone's player point.
        EXPECT_EQ(root.position(), Vector3(sides[i], 1, kFirstPlayerPoint.z));
        EXPECT_LT(engine::Angle(root.rotation(), boy.transform().rotation()), 1e-3f);
        // With no parent, a clone gets no movement from his transform. The drags below reach it
        // because the boy passes them on.
        EXPECT_EQ(root.parent(), nullptr);
        EXPECT_NEAR(root.localScale().x, 0.8f, 1e-6f);
        EXPECT_EQ(clone.stackJoint->connectedAnchor, Vector3(0, 0, -1.2f));
        for (const auto& joint : clone.bitRigidbody->GetComponents<engine::SpringJoint>())
            EXPECT_EQ(joint->spring, 100.0f);
    }
    EXPECT_FALSE(boy.isClone());
    EXPECT_EQ(BatSprings()[1]->spring, kMiddleSpring) << "his own bat is untouched";

    sim().StepFrames(1);
    float x = clones[0]->transform().position().x;
    float yaw = engine::EulerAngles(clones[0]->transform().rotation()).y;
    boy.MoveRight();
    // One drag moves the clone by 3 / 60 = 0.05 and turns it by 60 / 60 = 1 degree, the boy's own
    // normal speeds.
    EXPECT_NEAR(clones[0]->transform().position().x - x, 3.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(engine::EulerAngles(clones[0]->transform().rotation()).y - yaw, 1.0f, 1e-3f);
}

// Each case ends the clones in its own way and gives the number of signals expected from it.
TEST_F(PowerUpTest, EveryWayTheClonesEndRemovesThemWithTheRightSignal) {
    struct Case {
        const char* name;
        std::function<void(game::Boy&)> end;
        int signals;
    };
    const std::vector<Case> cases = {
        {"their time runs out", [this](game::Boy&) { sim().StepSeconds(1.1f); }, 1},
        {"the walk to the next zone", [](game::Boy& boy) { boy.MoveToNextZone(kNextPlayerPoint); },
         1},
        {"death", [](game::Boy& boy) { boy.DeathAnim(); }, 1},
        {"both are knocked out",
         [this](game::Boy& boy) {
             int signals = PowerUpOverCount();
             boy.DestroyClone(*LiveClones()[0]);
             EXPECT_EQ(PowerUpOverCount(), signals) << "one clone is still standing";
             // The list is built anew, so index 0 is now the clone still standing; the first one
             // is gone from it.
             boy.DestroyClone(*LiveClones()[0]);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Boy& boy = Start();
        boy.SuperClonesPowerUp();
        ASSERT_EQ(Boys(), 3);
        // The count is taken before each ending and compared as a difference, so signals from
        // earlier cases do not matter.
        int before = PowerUpOverCount();
        c.end(boy);
        EXPECT_EQ(Boys(), 1);
        EXPECT_TRUE(boy.clones().empty());
        EXPECT_EQ(PowerUpOverCount() - before, c.signals);
        // A second and a half outlasts the clones' one second, so a timer that outlived its clones
        // would show up as an extra signal.
        sim().StepSeconds(1.5f);
        EXPECT_EQ(PowerUpOverCount() - before, c.signals) << "and nothing more later";
        // The level is removed so that the next Start does not find a second boy in the scene,
        // which would spoil the count of 3, and play is switched on again for its effect time.
        scene().Destroy(level().gameObject());
        data().boyIsPlaying = true;
    }
}

// The scene clear removes the boy right after, and with him the clones' time.
TEST_F(PowerUpTest, ClearingTheSceneRemovesTheClonesWithoutASignal) {
    game::Boy& boy = Start();
    boy.SuperClonesPowerUp();
    // Unlike knocking out the last clone, this removes both without a signal.
    boy.DestroyClones();
    EXPECT_EQ(Boys(), 1);
    EXPECT_TRUE(boy.clones().empty());
    EXPECT_EQ(PowerUpOverCount(), 0);
}

TEST_F(PowerUpTest, KnockingOutAClonePlaysItsHurt) {
    game::Boy& boy = Start();
    boy.SuperClonesPowerUp();
    boy.DestroyClone(*LiveClones()[1]);
    EXPECT_EQ(SoundCount("hurt"), 1);
    EXPECT_EQ(SoundCount("ship hit"), 1);
    EXPECT_EQ(Boys(), 2);
}

TEST_F(PowerUpTest, ASecondClonesPickupEndsTheFirstPairBeforeTheNewOne) {
    game::Boy& boy = Start();
    boy.SuperClonesPowerUp();
    // A copy of the Refs outlives the boy's own list, so the first pair can still be checked after
    // the second has replaced it.
    std::vector<engine::Ref<game::Boy>> first = boy.clones();
    sim().StepSeconds(0.8f);
    boy.SuperClonesPowerUp();
    EXPECT_EQ(PowerUpOverCount(), 1);
    EXPECT_FALSE(first[0]);
    EXPECT_FALSE(first[1]);
    EXPECT_EQ(Boys(), 3);
    // Now 1.6 s after the first pickup and 0.8 s after the second: a timer left from the first
    // pair would already have removed the new one. The next step reaches 1.1 s of the new pair's
    // time.
    sim().StepSeconds(0.8f);
    EXPECT_EQ(Boys(), 3) << "the new pair has its own full time";
    sim().StepSeconds(0.3f);
    EXPECT_EQ(Boys(), 1);
    EXPECT_EQ(PowerUpOverCount(), 2);
}

TEST_F(PowerUpTest, ASecondPickupAfterTheClonesEndedStillSignalsFirst) {
    game::Boy& boy = Start();
    boy.SuperClonesPowerUp();
    sim().StepSeconds(1.2f);
    ASSERT_EQ(PowerUpOverCount(), 1);
    // No clones stand at this point, yet the pickup signals once before making new ones. The very
    // first pickup of a round sends no such signal.
    boy.SuperClonesPowerUp();
    EXPECT_EQ(PowerUpOverCount(), 2);
    EXPECT_EQ(Boys(), 3);
}

TEST_F(PowerUpTest, TheWalkEndsTheClonesButNotTheSpinOrTheBigBat) {
    game::Boy& boy = Start();
    boy.SuperBitPowerUp();
    boy.SuperSpinPowerUp();
    boy.SuperClonesPowerUp();
    // Play stops before the walk begins, as effect time has to stand still for the two seconds
    // stepped below; both remaining effects would otherwise run out.
    data().boyIsPlaying = false;
    boy.MoveToNextZone(kNextPlayerPoint);
    EXPECT_EQ(PowerUpOverCount(), 1);
    EXPECT_EQ(Boys(), 1);
    EXPECT_TRUE(boy.superSpinIsOn());
    EXPECT_TRUE(BatIsBig());
    sim().StepSeconds(2.0f);
    EXPECT_TRUE(boy.superSpinIsOn()) << "their time stands still on the bridge";
    EXPECT_TRUE(BatIsBig());
}

TEST_F(PowerUpTest, AWalkWithoutClonesSignalsNothing) {
    game::Boy& boy = Start();
    // Both the walk and the death end clones when there are some, so each is tried here with none
    // to end.
    boy.MoveToNextZone(kNextPlayerPoint);
    boy.DeathAnim();
    EXPECT_EQ(PowerUpOverCount(), 0);
}

}  // namespace
}  // namespace player_test
