// What the scene shows of the round in play: the lives as hearts, and the ring on the ground
// under an incoming bomb.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "content/BombWarning.h"
#include "content/FallenMast.h"
#include "content/ui/LivesHearts.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/balls/Ball.h"
#include "game/flow/GameCore.h"
#include "game/player/Boy.h"
#include "game/world/Target.h"
#include "tests/content/ContentTest.h"

namespace {

using content::BombWarning;
using content::LivesHearts;
using engine::Vector3;

TEST(LivesHeartsCount, OneHeartPerLifeAndOneFullPerLifeLeft) {
    struct Case {
        float basicLives;
        float lives;
        int shown;
        int full;
    };
    for (const Case& c : {
             Case{3, 3, 3, 3},                       // a fresh round
             Case{3, 2, 3, 2},                       // one hit
             Case{3, 0, 3, 0},                       // the last life gone
             Case{3, -1, 3, 0},                      // a hit past the last life shows no debt
             Case{5, 5, 5, 5},                       // the first level's five lives
             Case{5, 0.5f, 5, 1}, Case{3, 4, 3, 3},  // never more full hearts than hearts
             Case{8, 8, 5, 5},  // a scene with more lives than the row has room for
         }) {
        SCOPED_TRACE(testing::Message() << c.basicLives << " lives, " << c.lives << " left");
        const int shown = LivesHearts::ShownHearts(c.basicLives, 5);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(LivesHearts::FullHearts(c.lives, shown), c.full);
    }
}

TEST(BombLandingPoint, WhereTheFlightCrossesTheBoysLine) {
    struct Case {
        const char* name;
        Vector3 position;
        Vector3 velocity;
        std::optional<Vector3> landing;
    };
    // The boy's line is at depth 0, the sand at height 1.
    for (const Case& c : {
             Case{"straight in", {2, 3, 20}, {0, 0, -10}, Vector3(2, 1, 0)},
             Case{"slanting", {2, 3, 20}, {-5, -1, -10}, Vector3(-8, 1, 0)},
             Case{"from behind", {0, 3, -10}, {1, 0, 5}, Vector3(2, 1, 0)},
             Case{"on the line", {4, 1, 0}, {3, 0, -1}, Vector3(4, 1, 0)},
             Case{"flying away", {0, 3, 20}, {0, 0, 10}, std::nullopt},
             Case{"past the boy", {0, 3, -2}, {0, 0, -10}, std::nullopt},
             Case{"along the line", {0, 3, 20}, {10, 0, 0}, std::nullopt},
         }) {
        SCOPED_TRACE(c.name);
        const std::optional<Vector3> landing =
            BombWarning::LandingPoint(c.position, c.velocity, 0.0f, 1.0f);
        ASSERT_EQ(landing.has_value(), c.landing.has_value());
        if (landing) {
            EXPECT_NEAR(landing->x, c.landing->x, 1e-5f);
            EXPECT_FLOAT_EQ(landing->y, c.landing->y);
            EXPECT_FLOAT_EQ(landing->z, c.landing->z);
        }
    }
}

class RoundFeedbackTest : public content_test::ContentTest {
protected:
    void Play(int level) {
        Build(level);
        sim().StepFrames(1);
        core().PlayButton();
        sim().StepFrames(1);
    }
    game::GameCore& core() { return *scene().FindObjectOfType<game::GameCore>(); }
    LivesHearts& hearts() { return *scene().FindObjectOfType<LivesHearts>(); }
    engine::Image& Fill(int heart) { return *hearts().hearts[heart - 1]; }
    bool Shown(int heart) { return Fill(heart).gameObject().activeInHierarchy(); }
    bool Full(int heart) {
        return Shown(heart) && Fill(heart).color.a == hearts().fullColor.a &&
               Fill(heart).transform().localScale().x == 1.0f;
    }
};

TEST_F(RoundFeedbackTest, TheHeartsFollowTheLivesAndALostOnePopsAndFades) {
    struct Case {
        int level;
        int lives;
    };
    for (const Case& c : {Case{1, 5}, Case{4, 3}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        Play(c.level);
        for (int heart = 1; heart <= 5; ++heart) {
            EXPECT_EQ(Shown(heart), heart <= c.lives) << heart;
            if (heart <= c.lives) {
                EXPECT_TRUE(Full(heart)) << heart;
            }
        }

        core().BoyHit();
        sim().StepSeconds(hearts().loseSeconds * 0.25f);
        // The lost heart is the last one: it swells first, still coloured.
        engine::Image& lost = Fill(c.lives);
        EXPECT_GT(lost.transform().localScale().x, 1.0f);
        EXPECT_GT(lost.color.a, 0.0f);
        sim().StepSeconds(hearts().loseSeconds);
        EXPECT_TRUE(Shown(c.lives)) << "its shell stays";
        EXPECT_EQ(lost.color.a, 0.0f);
        for (int heart = 1; heart < c.lives; ++heart)
            EXPECT_TRUE(Full(heart)) << heart;

        // A new round fills them all again.
        core().RestartButton();
        sim().StepFrames(2);
        for (int heart = 1; heart <= c.lives; ++heart)
            EXPECT_TRUE(Full(heart)) << heart;
        scene().DestroyAll();
        sim().StepFrames(1);
    }
}

TEST_F(RoundFeedbackTest, AnIncomingBombMarksItsLandingUntilItIsMet) {
    Play(30);
    game::Boy& boy = *data().Boy();
    const Vector3 at = boy.transform().position();
    engine::GameObject& bomb =
        scene().Instantiate(data().BombPrefab(), at + Vector3(1.5f, 0, 12), engine::Quaternion());
    auto body = bomb.GetComponent<engine::Rigidbody>();
    body->SetVelocity({-1.0f, 0, -8.0f});
    sim().StepFrames(3);
    auto ring = bomb.GetComponent<BombWarning>()->ring;
    ASSERT_TRUE(ring->activeInHierarchy());
    const Vector3 marked = ring->transform().position();
    // On the boy's line, on the sand, where the heading meets it.
    EXPECT_NEAR(marked.z, boy.transform().position().z, 1e-3f);
    EXPECT_NEAR(marked.y, boy.CharacterRoot().position().y, 0.1f);
    const Vector3 now = bomb.transform().position();
    const Vector3 v = body->velocity();
    EXPECT_NEAR(marked.x, now.x + v.x * (boy.transform().position().z - now.z) / v.z, 1e-3f);

    bomb.GetComponent<game::Ball>()->wasHitted = true;
    sim().StepFrames(1);
    EXPECT_FALSE(ring->activeInHierarchy());
}

TEST(FallenMastLook, KeelsOverFasterAndFasterThenShrinksAway) {
    struct Case {
        float seconds;
        float degrees;
        float size;
    };
    // A half-second keel and a one-second sink.
    for (const Case& c : {
             Case{-1.0f, 0, 1},      // still on its ship
             Case{0.0f, 0, 1},       // the moment it breaks
             Case{0.25f, 22.5f, 1},  // a quarter of the angle at half the time
             Case{0.5f, 90, 1},      // over on its side
             Case{1.0f, 90, 0.5f}, Case{1.5f, 90, 0}, Case{9.0f, 90, 0},  // never below nothing
         }) {
        SCOPED_TRACE(c.seconds);
        EXPECT_FLOAT_EQ(content::FallenMast::KeelDegrees(c.seconds, 0.5f), c.degrees);
        EXPECT_FLOAT_EQ(content::FallenMast::Size(c.seconds, 0.5f, 1.0f), c.size);
    }
}

TEST_F(RoundFeedbackTest, ABrokenMastIsSeenToKeelOverWhileItsNeighboursStand) {
    Play(5);
    sim().StepSeconds(4.0f);  // the ships have sailed in
    auto target = scene().FindObjectOfType<game::Target>();
    ASSERT_TRUE(target);
    engine::Ref<engine::GameObject> broken = target->mast1;
    engine::Ref<engine::GameObject> standing = target->mast2;
    ASSERT_TRUE(broken && standing);
    const auto leanOf = [](const engine::GameObject& mast) {
        const engine::Transform& drawn =
            mast.GetComponent<content::FallenMast>()->rigging->transform();
        const Vector3 up = drawn.localRotation() * Vector3(0, 1, 0);
        return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
    };
    // A hit that leaves the ship two to go takes its first mast.
    target->SetNeedHitsToDie(3);
    target->ProcessHit();
    ASSERT_FALSE(target->mast1);
    const float keel = broken->GetComponent<content::FallenMast>()->keelSeconds;
    sim().StepSeconds(keel / 2);
    EXPECT_GT(leanOf(*broken), 5.0f);
    EXPECT_LT(leanOf(*broken), 45.0f);
    sim().StepSeconds(keel);
    EXPECT_NEAR(leanOf(*broken), 90.0f, 0.5f);
    EXPECT_NEAR(leanOf(*standing), 0.0f, 1e-3f);
    const engine::GameObject& drawn = *broken->GetComponent<content::FallenMast>()->rigging;
    EXPECT_LT(drawn.transform().localScale().x, 1.0f) << "going under";
}

}  // namespace
