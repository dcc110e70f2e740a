/*
 * Checks the character, ball and bomb templates in the built game data against what the game code
 * relies on: which objects hang under which, tags, physics settings and the references between
 * components. Each test builds the data, gets an object for each prefab through Dormant and
 * inspects it without stepping the world. ASSERT guards what later lines dereference or index, and
 * EXPECT is used where the test can carry on. SCOPED_TRACE names the prefab in the failure message
 * where a test loops over mixed templates.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/balls/Ball.h"
#include "game/player/Boy.h"
#include "game/player/Perfect.h"
#include "game/player/PerfectPart.h"
#include "tests/content/ContentTest.h"

namespace {

class CharacterTemplatesTest : public content_test::ContentTest {
protected:
    // Copies the normal characters and appends the rounded ones, so a test looping over the result
    // holds both styles to the same rules. The game data's own lists stay as they are.
    std::vector<engine::Prefab> Characters() {
        game::GameData& data = Build();
        std::vector<engine::Prefab> all = data.inGamePlayers;
        all.insert(all.end(), data.inGamePlayersRounded.begin(), data.inGamePlayersRounded.end());
        return all;
    }
};

TEST_F(CharacterTemplatesTest, EveryCharacterIsABoyHoldingABatOnJoints) {
    for (const engine::Prefab& character : Characters()) {
        SCOPED_TRACE(character.name());
        engine::GameObject& root = Dormant(character);
        auto boys = root.GetComponentsInChildren<game::Boy>(true);
        // Exactly one, as the next line takes the first. A failed ASSERT leaves the whole test, so
        // the characters after this one are not checked in that run.
        ASSERT_EQ(boys.size(), 1u);
        game::Boy& boy = *boys[0];
        EXPECT_EQ(boy.transform().parent(), &root.transform()) << "under the character root";
        EXPECT_EQ(boy.transform().localPosition(), engine::Vector3(0.0f));

        // His body: a solid collider tagged "Boy" on a body the game moves by its transform.
        EXPECT_EQ(boy.gameObject().tag, "Boy");
        auto body = boy.GetComponent<engine::Rigidbody>();
        auto collider = boy.GetComponent<engine::Collider>();
        ASSERT_TRUE(body && collider);
        EXPECT_FALSE(collider->isTrigger);
        EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezeAll);
        EXPECT_FALSE(body->useGravity) << "gravity comes on when he dies";

        // The bat: its own body, its transform's parent the bat root under the character root.
        ASSERT_TRUE(boy.bitRigidbody && boy.bitTransform);
        // The body and the transform are stored as separate references and must belong to one
        // object, or the physics would move something other than what the game scales and places.
        EXPECT_EQ(&boy.bitRigidbody->transform(), boy.bitTransform.Get());
        EXPECT_EQ(boy.bitTransform->parent()->parent(), &root.transform());
        // The boy keeps the bat's starting position as a value of its own; it has to agree with
        // where the template really puts the bat.
        EXPECT_EQ(boy.bitTransform->localPosition(), boy.bitStartSizePosition);
        EXPECT_NE(boy.bitRigidbody->constraints, engine::RigidbodyConstraints::None);
        EXPECT_FALSE(boy.bitRigidbody->useGravity);
        ASSERT_FALSE(boy.bitColliders.empty());
        for (const auto& bit : boy.bitColliders) {
            EXPECT_EQ(bit->gameObject().tag, "Bit");
            EXPECT_TRUE(bit->enabled);
            EXPECT_FALSE(bit->isTrigger);
            EXPECT_TRUE(bit->transform().IsChildOf(*boy.bitTransform));
        }
        ASSERT_TRUE(boy.bitDeathCollider);
        EXPECT_FALSE(boy.bitDeathCollider->enabled) << "only when he dies";
        EXPECT_TRUE(boy.bitDeathCollider->transform().IsChildOf(*boy.bitTransform));

        // Springs from the bat to the boy, one of them stiff (the big bat keeps its slack), and
        // the grip on his object holding the bat's handle end at his hands.
        auto springs = boy.bitTransform->gameObject().GetComponents<engine::SpringJoint>();
        ASSERT_FALSE(springs.empty());
        int stiff = 0;
        for (const auto& spring : springs) {
            EXPECT_EQ(spring->connectedBody, body);
            // An exact comparison is fine here: 500 has an exact float form, and the value is a
            // setting, not the result of arithmetic.
            if (spring->spring == 500.0f) ++stiff;
        }
        EXPECT_GE(stiff, 1);
        ASSERT_TRUE(boy.stackJoint);
        EXPECT_EQ(&boy.stackJoint->gameObject(), &boy.gameObject());
        EXPECT_EQ(boy.stackJoint->connectedBody, boy.bitRigidbody);
        EXPECT_TRUE(boy.stackJoint->autoConfigureConnectedAnchor);
        // Where the grip meets the bat, in the bat's space: its handle end, the point the
        // power-ups move the connected anchor relative to.
        engine::Vector3 grip = boy.bitTransform->InverseTransformPoint(
            boy.transform().TransformPoint(boy.stackJoint->anchor));
        // The anchor goes from the boy's space to world space and on into the bat's, which costs
        // some rounding, so these compare with a tolerance. On x and y the grip must lie on the
        // bat's long axis.
        EXPECT_NEAR(grip.x, 0.0f, 1e-4f);
        EXPECT_NEAR(grip.y, 0.0f, 1e-4f);
        EXPECT_NEAR(grip.z, -1.604f, 1e-3f);

        // The renderers that flash red, each with a material of its own.
        ASSERT_FALSE(boy.allBoyParts.empty());
        for (const auto& part : boy.allBoyParts)
            EXPECT_TRUE(part->mesh);
        ASSERT_TRUE(boy.myBall);
    }
}

TEST_F(CharacterTemplatesTest, TheSweetSpotIsATriggerNearTheTipOfTheBat) {
    for (const engine::Prefab& character : Characters()) {
        SCOPED_TRACE(character.name());
        engine::GameObject& root = Dormant(character);
        game::Boy& boy = *root.GetComponentInChildren<game::Boy>(true);
        auto spots =
            boy.bitTransform->gameObject().GetComponentsInChildren<game::PerfectPart>(true);
        ASSERT_EQ(spots.size(), 1u);
        auto trigger = spots[0]->GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(trigger);
        EXPECT_TRUE(trigger->isTrigger);
        // Bat space runs from the grip at the handle end (-1.604) to the tip (+1.6). A ball is
        // marked by its surface, so a box on the barrel's outer third, short of the tip, marks
        // balls meeting the bat only there.
        float handleEnd = -1.604f;
        float tip = 1.6f;
        // With these ends the bat is 3.204 long, so the outer third starts at -1.604 + 2.136 =
        // 0.532.
        float twoThirds = handleEnd + (tip - handleEnd) * 2.0f / 3.0f;
        // The box reaches half its size either way from its centre. Centre and size are in the
        // trigger object's own space, so comparing them with bat coordinates counts on the two
        // spaces lining up.
        float near = trigger->center.z - trigger->size.z * 0.5f;
        float far = trigger->center.z + trigger->size.z * 0.5f;
        EXPECT_GE(near, twoThirds);
        // Fails for a box of zero or negative depth, which the two limits around it could let
        // through.
        EXPECT_LT(near, far);
        EXPECT_LE(far, tip);

        auto perfect = spots[0]->GetComponent<game::Perfect>();
        ASSERT_TRUE(perfect);
        // The boy must point at the very component that sits beside the trigger, not at another
        // one.
        EXPECT_EQ(boy.perfect, perfect);
        // Goes over pointers to the four lists, so none is copied. Each stage needs at least one
        // object, and all of them start switched off.
        for (const auto* stage :
             {&perfect->stage1, &perfect->stage2, &perfect->stage3, &perfect->stage4}) {
            ASSERT_FALSE(stage->empty());
            for (const auto& object : *stage)
                EXPECT_FALSE(object->activeSelf());
        }
        ASSERT_FALSE(perfect->perfectParts.empty());
        EXPECT_NE(perfect->normal.emission, perfect->perfect.emission) << "two looks";
        EXPECT_TRUE(perfect->perfectParticle);
        EXPECT_TRUE(perfect->notPerfectParticle);
    }
}

TEST_F(CharacterTemplatesTest, EachCharacterBringsABallOfItsOwn) {
    game::GameData& data = Build();
    // A set keeps each name once, so two characters sharing a ball make it smaller than the list:
    // three characters with one shared ball would leave 2 names.
    std::set<std::string> balls;
    // Characters are paired by index, so entry i of the rounded list must be the same character as
    // entry i of the normal one, and the rounded list must be at least as long.
    for (std::size_t i = 0; i < data.inGamePlayers.size(); ++i) {
        engine::Prefab normal =
            Dormant(data.inGamePlayers[i]).GetComponentInChildren<game::Boy>(true)->BallPrefab();
        engine::Prefab rounded = Dormant(data.inGamePlayersRounded[i])
                                     .GetComponentInChildren<game::Boy>(true)
                                     ->BallPrefab();
        EXPECT_EQ(normal, rounded) << "both styles of a character throw the same";
        // The general ball does not count as a character's own.
        EXPECT_NE(normal, data.ballPrefab);
        balls.insert(normal.name());
    }
    EXPECT_EQ(balls.size(), data.inGamePlayers.size());
}

TEST_F(CharacterTemplatesTest, EveryBallAndTheBombFlyOnAContinuousBodyWithoutGravity) {
    game::GameData& data = Build();
    // A copy, so the bomb can be added for this test without changing the game's list.
    std::vector<engine::Prefab> all = data.DEBUG_ballPrefabsList;
    all.push_back(data.bombPrefab);
    for (const engine::Prefab& prefab : all) {
        SCOPED_TRACE(prefab.name());
        engine::GameObject& root = Dormant(prefab);
        EXPECT_EQ(root.tag, "Ball");
        auto ball = root.GetComponent<game::Ball>();
        auto body = root.GetComponent<engine::Rigidbody>();
        ASSERT_TRUE(ball && body);
        // Checks the flag both ways: set on the bomb and clear on every other ball.
        EXPECT_EQ(ball->isBomb, prefab == data.bombPrefab);
        EXPECT_EQ(ball->_rigidbody, body);
        EXPECT_EQ(body->collisionDetectionMode, engine::CollisionDetectionMode::Continuous);
        EXPECT_FALSE(body->useGravity);
        EXPECT_NE(body->constraints, engine::RigidbodyConstraints::None) << "the bat lifts them";
        // Continuous detection sweeps a single convex shape.
        auto colliders = root.GetComponentsInChildren<engine::Collider>(true);
        // The count takes in children as well, so a second collider anywhere under the ball fails
        // here. The checks below then pin the single one to the root, where the body is.
        ASSERT_EQ(colliders.size(), 1u);
        EXPECT_TRUE(colliders[0]->GetComponent<engine::SphereCollider>());
        EXPECT_EQ(&colliders[0]->gameObject(), &root);
        EXPECT_FALSE(colliders[0]->isTrigger);
        ASSERT_TRUE(ball->body && ball->_trail);
        EXPECT_TRUE(ball->body->transform().IsChildOf(root.transform()));
        EXPECT_TRUE(ball->body->GetComponentInChildren<engine::MeshRenderer>(true));
        EXPECT_TRUE(ball->notHittedToken && ball->hittedToken && ball->lastHitToken);
        EXPECT_TRUE(ball->smokeParticle && ball->targetHitParticle && ball->hitVfx);
        // Must be there before its state is read on the next line; the fire starts switched off.
        ASSERT_TRUE(ball->perfectFire);
        EXPECT_FALSE(ball->perfectFire->activeSelf());
    }
}

}  // namespace
