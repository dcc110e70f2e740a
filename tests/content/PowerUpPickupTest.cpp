// The power-up pickups of the scene in play: who can take them, what they grant, where the
// round places them, and the HUD badges of the effects they start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameCore.h"
#include "game/player/Boy.h"
#include "game/player/PowerUpBehavior.h"
#include "game/player/PowerUpKinds.h"
#include "game/player/PowerUpsManager.h"
#include "game/ui/PowerUpUI.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "tests/content/ContentTest.h"

namespace {

using engine::Vector3;

class PowerUpPickupTest : public content_test::ContentTest {
protected:
    // A round of `level` under way, every check spawning.
    game::Boy& Play(int level) {
        Build(level);
        sim().StepFrames(1);
        manager().spawnChance = 1;
        core().PlayButton();
        sim().StepFrames(1);
        return *data().Boy();
    }
    game::GameCore& core() { return *scene().FindObjectOfType<game::GameCore>(); }
    game::PowerUpsManager& manager() { return *data().PowerUpsManager(); }
    std::vector<engine::Ref<game::PowerUpBehavior>> Pickups() {
        return scene().FindObjectsOfType<game::PowerUpBehavior>();
    }
    void ClearPickups() {
        for (const auto& pickup : Pickups())
            scene().Destroy(pickup->gameObject());
    }
    // A pickup of the scene's template for `buffCode` (any other code on the big bat's), away
    // from the boy.
    game::PowerUpBehavior& Place(int buffCode, const Vector3& position) {
        const game::PowerUpRow* kind = game::PowerUpRowOfCode(buffCode);
        const engine::Prefab& prefab =
            manager().*(kind ? kind : &game::PowerUpRowOf(game::PowerUpKind::BigBat))->pickup;
        auto& pickup = *scene()
                            .Instantiate(prefab, position, engine::Quaternion())
                            .GetComponent<game::PowerUpBehavior>();
        pickup.buffCode = buffCode;
        return pickup;
    }
    Vector3 BesideTheBoy(float x) {
        return data().Boy()->transform().position() + Vector3(x, 0, -1);
    }
};

struct GrantCase {
    int buffCode;
    std::string powerUpName;
};

TEST_F(PowerUpPickupTest, TheBoyTakesAPickupAndGetsTheKindOfItsCode) {
    const std::vector<GrantCase> cases = {
        {0, "bigbat"}, {1, "super_spin"}, {2, "clons"}, {3, "null"}, {-1, "null"}};
    game::Boy& boy = Play(8);
    ClearPickups();
    for (const GrantCase& test : cases) {
        SCOPED_TRACE(testing::Message() << "buffCode " << test.buffCode);
        data().SetPowerUpPicked(0);
        data().SetPowerUpName("null");
        engine::Ref<engine::GameObject> pickup =
            Place(test.buffCode, boy.transform().position()).gameObject();
        sim().StepFrames(3);
        EXPECT_FALSE(pickup) << "taken and gone";
        EXPECT_EQ(data().PowerUpPicked(), 1);
        EXPECT_EQ(data().PowerUpName(), test.powerUpName);
    }
    // The codes outside 0-2 started nothing on top of the three real ones.
    EXPECT_EQ(boy.clones().size(), 2u);
}

// A fallen boy has lost his bat: a pickup he lands on waits for the continue, and the badge of
// the big bat he keeps leaves the game-over screen alone.
TEST_F(PowerUpPickupTest, AFallenBoyTakesNothingAndShowsNoBadge) {
    game::Boy& boy = Play(8);
    ClearPickups();
    core().PowerUpPicked(game::PowerUpRowOf(game::PowerUpKind::BigBat));
    core().GameOver();
    sim().StepFrames(1);
    game::PowerUpUI& hud = *scene().FindObjectOfType<game::PowerUpUI>();
    EXPECT_FALSE(hud.icons[0]->gameObject().activeInHierarchy());
    data().SetPowerUpPicked(0);
    for (int code : {game::PowerUpCode(game::PowerUpKind::BigBat),
                     game::PowerUpCode(game::PowerUpKind::Clones)}) {
        engine::Ref<engine::GameObject> pickup =
            Place(code, boy.transform().position()).gameObject();
        sim().StepFrames(3);
        EXPECT_TRUE(pickup) << code;
    }
    EXPECT_EQ(data().PowerUpPicked(), 0);
    EXPECT_TRUE(boy.clones().empty());
}

// Balls fly through a pickup; the boy and his bat take it.
TEST_F(PowerUpPickupTest, OnlyTheBoyAndHisBatReachAPickup) {
    struct LayerCase {
        int layer;
        bool takes;
    };
    const LayerCase cases[] = {{content::layers::kBall, false},
                               {content::layers::kBattedBall, false},
                               {content::layers::kBoy, true},
                               {content::layers::kBat, true}};
    Play(8);
    ClearPickups();
    for (const LayerCase& test : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << test.layer);
        data().SetPowerUpPicked(0);
        engine::Ref<engine::GameObject> pickup = Place(3, BesideTheBoy(4)).gameObject();
        engine::GameObject& visitor = scene().CreateGameObject("Visitor");
        visitor.layer = test.layer;
        visitor.transform().SetPosition(BesideTheBoy(4));
        visitor.AddComponent<engine::Rigidbody>().isKinematic = true;
        visitor.AddComponent<engine::SphereCollider>().radius = 0.3f;
        sim().StepFrames(3);
        EXPECT_EQ(static_cast<bool>(pickup), !test.takes);
        EXPECT_EQ(data().PowerUpPicked(), test.takes ? 1 : 0);
        scene().Destroy(visitor);
        if (pickup) scene().Destroy(*pickup);
    }
}

// The round start, the arrival in the next zone and the continue after death each run one check.
TEST_F(PowerUpPickupTest, EachMomentOfTheRoundPlacesExactlyOnePickup) {
    Play(8);
    EXPECT_EQ(Pickups().size(), 1u) << "the round's start";
    core().PlayerMovedToNextStage();
    EXPECT_EQ(Pickups().size(), 2u) << "the arrival in the next zone";
    core().ResurrectBoy();
    EXPECT_EQ(Pickups().size(), 3u) << "the continue";
    EXPECT_EQ(data().PowerUpSpawned(), 3);
}

TEST_F(PowerUpPickupTest, TheOnboardingRoundPlacesNone) {
    Build().myCohort = "MixPowerUp";
    sim().StepFrames(1);
    ASSERT_TRUE(data().isOnBoardingLevel);
    sim().StepFrames(30);
    EXPECT_TRUE(Pickups().empty());
}

TEST_F(PowerUpPickupTest, APickupLeftLyingGoesWithItsZone) {
    Play(8);
    ASSERT_EQ(Pickups().size(), 1u);
    engine::Ref<engine::GameObject> pickup = Pickups()[0]->gameObject();
    engine::GameObject& zone = data().CurrentLevel()->CurrentPlayZone()->gameObject();
    zone.SetActive(false);
    EXPECT_FALSE(pickup->activeInHierarchy());
    core().RestartButton();
    EXPECT_FALSE(pickup) << "cleared with its level";
}

TEST_F(PowerUpPickupTest, TheHudShowsEachEffectWithARingThatEmptiesOverItsTime) {
    Play(8);
    ClearPickups();
    data().powerUpTimer = 2.0f;
    game::PowerUpUI& hud = *scene().FindObjectOfType<game::PowerUpUI>();
    ASSERT_EQ(hud.icons.size(), 3u);
    auto shown = [&](int kind) { return hud.icons[kind]->gameObject().activeInHierarchy(); };
    EXPECT_FALSE(shown(0) || shown(1) || shown(2));

    core().PowerUpPicked(game::PowerUpRowOf(game::PowerUpKind::BigBat));
    sim().StepSeconds(1.0f);
    EXPECT_TRUE(shown(0));
    EXPECT_NEAR(hud.rings[0]->fillAmount(), 0.5f, 0.05f);
    EXPECT_EQ(hud.icons[0]->anchoredPosition(), hud.firstPosition);

    core().PowerUpPicked(game::PowerUpRowOf(game::PowerUpKind::SuperSpin));
    sim().StepFrames(1);
    EXPECT_TRUE(shown(0) && shown(1) && !shown(2));
    EXPECT_EQ(hud.icons[1]->anchoredPosition(), hud.firstPosition + hud.spacing);
    EXPECT_GT(hud.rings[1]->fillAmount(), 0.95f);

    // The big bat runs out first; the spin's badge moves up into its place.
    sim().StepSeconds(1.1f);
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown(1));
    EXPECT_EQ(hud.icons[1]->anchoredPosition(), hud.firstPosition);
    sim().StepSeconds(1.0f);
    EXPECT_FALSE(shown(1));
}

}  // namespace
