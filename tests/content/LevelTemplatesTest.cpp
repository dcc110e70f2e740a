/*
 * Checks the level templates as they are built, before any of their objects wakes or moves. The
 * fixture lists the layouts with the number of zones each must have, and Place makes a dormant
 * copy of one for the tests to measure. The first two tests go through that whole list for
 * structure and positions. The last two work on the later layouts directly, comparing their
 * colours and the order in which levels bring them up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/Atmosphere.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/balls/Shrederer.h"
#include "game/core/SceneContract.h"
#include "game/world/Bridge.h"
#include "game/world/BridgeCoinSpawner.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"
#include "tests/content/ContentTest.h"

namespace {

// Layouts must be called before Place, since it builds the scene and sets `hub_`, which is null
// until then.
class LevelTemplatesTest : public content_test::ContentTest {
protected:
    // A prefab with what the tests expect of it. `level` stays 0 for the onboarding and easy
    // layouts and is set for the later ones, whose form depends on it.
    struct Layout {
        engine::Prefab prefab;
        int zones;
        bool onboarding;
        // A later layout takes the form the level's number picks.
        int level = 0;
    };
    // Every level layout, each later one in each of its forms, with the number of zones it
    // must have.
    std::vector<Layout> Layouts() {
        game::GameData& data = Build();
        hub_ = &data;
        std::vector<Layout> layouts = {{data.onboardingLevel, 1, true}};
        for (std::size_t i = 0; i < data.easyLevels.size(); ++i) {
            // Levels 1-3 have two zones, 4 and 5 three.
            layouts.push_back({data.easyLevels[i], i < 3 ? 2 : 3, false});
        }
        for (const engine::Prefab& later : data.levels) {
            // Three level numbers in a row bring up the three forms of a layout, the same 3 the
            // last test multiplies by.
            for (int level : {60, 61, 62})
                layouts.push_back({later, 3, false, level});
        }
        return layouts;
    }
    // The level has to be set before the copy is made, because a later layout picks its form while
    // it is built.
    engine::GameObject& Place(const Layout& layout) {
        hub_->SetLevel(layout.level);
        return Dormant(layout.prefab);
    }

    game::GameData* hub_ = nullptr;

    static std::vector<engine::Ref<engine::Collider>> CollidersTagged(
        const engine::GameObject& root, const std::string& tag) {
        std::vector<engine::Ref<engine::Collider>> tagged;
        // The `true` includes inactive objects. Without it the search would come back empty, as
        // every copy hangs under a switched-off holder.
        for (const auto& collider : root.GetComponentsInChildren<engine::Collider>(true)) {
            if (collider->gameObject().tag == tag) tagged.push_back(collider);
        }
        return tagged;
    }
};

// Checks that the lists of a level fit together: one entry per zone, one bridge between
// neighbouring zones. The ASSERT lines guard the indexing and dereferencing after them, and a
// failed one ends the test for the remaining layouts too.
TEST_F(LevelTemplatesTest, EveryLayoutKeepsTheLevelsInvariants) {
    for (const Layout& layout : Layouts()) {
        SCOPED_TRACE(layout.prefab.name() + " at level " + std::to_string(layout.level));
        engine::GameObject& root = Place(layout);
        auto level = root.GetComponent<game::Level>();
        ASSERT_TRUE(level);
        ASSERT_EQ(level->finalZone, layout.zones);
        ASSERT_EQ(level->playZones.size(), std::size_t(layout.zones));
        ASSERT_EQ(level->playerPos.size(), std::size_t(layout.zones));
        ASSERT_EQ(level->zoneNeedBallsToHit.size(), std::size_t(layout.zones));
        ASSERT_EQ(level->zoneBallsHitted, std::vector<float>(layout.zones, 0.0f));
        // Three zones need two bridges. The onboarding has one zone and so none, and the bridge
        // loop below does nothing for it.
        ASSERT_EQ(level->bridges.size(), std::size_t(layout.zones - 1));
        EXPECT_TRUE(level->ball);
        EXPECT_EQ(bool(level->onboardingBallSpawnPoint), layout.onboarding);
        for (int i = 0; i < layout.zones; ++i) {
            SCOPED_TRACE("zone " + std::to_string(i));
            const engine::GameObject& zone = *level->playZones[i];
            // Only the first zone is there from the start; the others rise when their turn comes.
            EXPECT_EQ(zone.activeSelf(), i == 0);
            EXPECT_EQ(zone.GetComponent<game::PlayZone>()->riseFromWater, i > 0);
            // With a need of 0 the starting count of 0 hits would already satisfy the zone.
            EXPECT_GE(level->zoneNeedBallsToHit[i], 1.0f);
            // As a child of its zone the standing place moves with it when the zone rises.
            EXPECT_TRUE(level->playerPos[i]->IsChildOf(zone.transform()));
        }
        for (const auto& bridge : level->bridges) {
            // activeSelf reads the bridge's own switch. Its state in the scene would prove nothing
            // here, since the holder above it is off.
            EXPECT_FALSE(bridge->activeSelf());
            auto component = bridge->GetComponent<game::Bridge>();
            ASSERT_TRUE(component && component->bridgePartOne && component->bridgePartTwo);
            // The second leaf starts at 270 degrees about x, so its swing of +90 lands it flat.
            engine::Vector3 second = component->bridgePartTwo->localEulerAngles();
            EXPECT_NEAR(second.x, 270.0f, 1e-3f);
            EXPECT_NEAR(second.y, 0.0f, 1e-3f);
            EXPECT_NEAR(second.z, 0.0f, 1e-3f);
            // A leaf that already lies flat would read 0 and fail; the 10 degrees ask for a clear
            // tilt.
            EXPECT_GT(component->bridgePartOne->localEulerAngles().x, 10.0f)
                << "the first leaf swings down too";
            for (const auto& leaf : {component->bridgePartOne, component->bridgePartTwo}) {
                auto coins = leaf->gameObject().GetComponent<game::BridgeCoinSpawner>();
                ASSERT_TRUE(coins && coins->coinsParent && coins->bridgeBody);
            }
        }
    }
}

// Measures each zone from the place where the boy stands. Ahead of him is larger z, so the ships
// must lie above his z and the shredder below it.
TEST_F(LevelTemplatesTest, EveryZoneHasAnIslandWithBordersAShredderAndShipsAhead) {
    for (const Layout& layout : Layouts()) {
        SCOPED_TRACE(layout.prefab.name() + " at level " + std::to_string(layout.level));
        engine::GameObject& root = Place(layout);
        auto level = root.GetComponent<game::Level>();
        for (int i = 0; i < layout.zones; ++i) {
            SCOPED_TRACE("zone " + std::to_string(i));
            const engine::GameObject& zone = *level->playZones[i];
            engine::Vector3 stand = level->playerPos[i]->position();
            EXPECT_NEAR(stand.x, 0.0f, 1e-4f) << "the boy stands mid-island";
            // Each side: a trigger that stops the boy and a solid rock that stops balls.
            for (const char* tag : {"BorderLeft", "BorderRight"}) {
                auto colliders = CollidersTagged(zone, tag);
                int triggers = 0, solids = 0;
                // The conditional yields the counter itself, so the increment goes to one of the
                // two. Each side must end with exactly one of each kind.
                for (const auto& collider : colliders)
                    (collider->isTrigger ? triggers : solids)++;
                EXPECT_EQ(triggers, 1) << tag;
                EXPECT_EQ(solids, 1) << tag;
                for (const auto& collider : colliders) {
                    // The sign lets one comparison serve both sides: a left border at x = -6 gives
                    // 6 and passes, while one placed at +6 by mistake gives -6 and fails.
                    float side = std::string(tag) == "BorderLeft" ? -1.0f : 1.0f;
                    EXPECT_GT(collider->transform().position().x * side, 5.0f) << tag;
                    EXPECT_NE(collider->gameObject().layer, zone.layer);
                }
            }
            auto shredders = zone.GetComponentsInChildren<game::Shrederer>(true);
            // Has to be an ASSERT, as the next line reads the first element.
            ASSERT_EQ(shredders.size(), 1u);
            EXPECT_LT(shredders[0]->transform().position().z, stand.z - 3.0f) << "behind the boy";

            const auto& ships = zone.GetComponent<game::PlayZone>()->targets;
            ASSERT_FALSE(ships.empty());
            for (const auto& ship : ships) {
                SCOPED_TRACE(ship->gameObject().name);
                EXPECT_FALSE(ship->gameObject().activeSelf()) << "the zone brings it in";
                engine::Vector3 at = ship->transform().position();
                // The window is relative because every zone stands elsewhere: with the boy at z =
                // 60 the ships must lie between 90 and 105, and within 13 to either side of him.
                EXPECT_GE(at.z - stand.z, 30.0f);
                EXPECT_LE(at.z - stand.z, 45.0f);
                EXPECT_LE(std::abs(at.x - stand.x), 13.0f);
                // Comparing two truths checks both directions: the onboarding ship must have no
                // push, and any other ship must have some.
                EXPECT_EQ(layout.onboarding, engine::Magnitude(ship->pushVector) == 0.0f)
                    << "ships sail in; the onboarding one lies still";
                ASSERT_TRUE(ship->_rigidbody);
                // If nothing were held from the start, there would be nothing for the sinking to
                // release.
                EXPECT_NE(ship->_rigidbody->constraints, engine::RigidbodyConstraints::None)
                    << "sinking lifts them";
                ASSERT_FALSE(ship->ballSpawnPositions.empty());
                for (const auto& cannon : ship->ballSpawnPositions) {
                    EXPECT_TRUE(cannon->IsChildOf(ship->transform()));
                    EXPECT_LT(cannon->position().z, at.z)
                        << "it fires from the side facing the boy";
                }
                // A set of addresses, so one mast assigned to two of the fields leaves fewer than
                // 3 entries.
                std::set<const engine::GameObject*> masts;
                for (const auto& mast : {ship->mast1, ship->mast2, ship->mast3}) {
                    ASSERT_TRUE(mast);
                    masts.insert(mast.Get());
                    EXPECT_TRUE(mast->transform().IsChildOf(ship->transform()));
                    auto body = mast->GetComponent<engine::Rigidbody>();
                    auto collider = mast->GetComponent<engine::Collider>();
                    ASSERT_TRUE(body && collider);
                    // A kinematic body ignores forces and a disabled collider touches nothing, so
                    // the masts stay with the ship as built.
                    EXPECT_TRUE(body->isKinematic);
                    EXPECT_FALSE(collider->enabled);
                }
                EXPECT_EQ(masts.size(), 3u);
                for (const auto& fire : {ship->burnFire1, ship->burnFire2, ship->burnFire3}) {
                    ASSERT_TRUE(fire);
                    EXPECT_FALSE(fire->activeSelf()) << "the fires start out";
                }
            }
        }
    }
}

// Equal colours fall together in a set, so a size below the number of layouts means that two share
// a look. Sky and sea are counted apart, which makes each of them differ by itself. The comparison
// is exact and leaves out alpha.
TEST_F(LevelTemplatesTest, TheLaterLayoutsEachHaveALookOfTheirOwn) {
    game::GameData& data = Build();
    std::set<std::tuple<float, float, float>> skies;
    std::set<std::tuple<float, float, float>> seas;
    for (const engine::Prefab& layout : data.levels) {
        auto atmosphere = Dormant(layout).GetComponent<content::Atmosphere>();
        ASSERT_TRUE(atmosphere);
        const engine::Color& sky = atmosphere->environment.skyTopColor;
        const engine::Color& sea = atmosphere->environment.waterShallowColor;
        skies.insert({sky.r, sky.g, sky.b});
        seas.insert({sea.r, sea.g, sea.b});
    }
    EXPECT_EQ(skies.size(), data.levels.size());
    EXPECT_EQ(seas.size(), data.levels.size());
}

// The bot's complaint was that from level 50 the layouts came back at once: over levels 50 to
// 150 no layout comes again within ten levels.
TEST_F(LevelTemplatesTest, LevelsFiftyToAHundredAndFiftyRepeatNoLayoutWithinTenLevels) {
    game::GameData& data = Build();
    std::vector<std::string> played;
    std::set<std::string> distinct;
    for (int level = 50; level <= 150; ++level) {
        // Set first, because both the choice of prefab and the form it is built in depend on the
        // level.
        data.SetLevel(level);
        engine::GameObject& root = Dormant(data.CurrentLevelPrefab());
        std::string layout;
        // The layout is known by the name of a direct child of the root that starts with the
        // agreed prefix. The name is copied, so it outlasts the destroyed object.
        for (const engine::Transform* child : root.transform().children()) {
            if (child->gameObject().name.starts_with(game::contract::kLayoutNamePrefix))
                layout = child->gameObject().name;
        }
        ASSERT_FALSE(layout.empty()) << "level " << level << " names no layout";
        played.push_back(layout);
        distinct.insert(layout);
        // Dropped at once, so that 101 levels don't pile up under the holder.
        scene().Destroy(root);
    }
    for (std::size_t i = 0; i < played.size(); ++i) {
        // Compares each level with the next nine: level 50 with 51 to 59, while 60 may bring the
        // same name again.
        for (std::size_t j = i + 1; j < played.size() && j < i + 10; ++j)
            EXPECT_NE(played[i], played[j]) << "levels " << 50 + i << " and " << 50 + j;
    }
    // Each form has a name of its own, so two later layouts, for example, would have to give 6
    // names. For the check above, this means another form of the same layout counts as a different
    // one.
    EXPECT_EQ(distinct.size(), data.levels.size() * 3) << "every form of every layout plays";
}

}  // namespace
