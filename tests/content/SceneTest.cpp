/*
 * Builds the game's scene in the fixture's world and checks what it holds: how many objects of a
 * type there are, how they are wired to the data hub, and which templates that hub lists. A test
 * first builds the scene, through Build() or content::BuildScene, and then looks things up by
 * type, by name or through the GameData that Build() returns. One test also steps the simulation,
 * to see the opening round run; the others judge the scene as it stands once built. Templates are
 * looked at through Dormant(), which gives an object for a prefab without a level having to use
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/audio/AudioManager.h"
#include "game/balls/BallSpawner.h"
#include "game/camera/GameCamera.h"
#include "game/core/CharacterName.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameInput.h"
#include "game/services/Admob.h"
#include "game/ui/GameUI.h"
#include "game/world/Level.h"
#include "sdk/publisher/PublisherSdk.h"
#include "tests/content/ContentTest.h"

namespace {

class SceneTest : public content_test::ContentTest {
protected:
    // Counts over the whole scene whatever the layer, so objects the main camera does not see are
    // included, unlike in Seen().
    template <class T>
    std::size_t Count() {
        return scene().FindObjectsOfType<T>().size();
    }
    // How many the main camera sees.
    template <class T>
    std::size_t Seen() {
        // The scene must be built first: the main camera is used without a null check.
        auto camera = engine::Camera::main(world());
        std::size_t seen = 0;
        // Sees() is given the object's layer and nothing else, so where the object stands or which
        // way the camera faces has no effect on the count.
        for (const auto& found : scene().FindObjectsOfType<T>())
            seen += camera->Sees(found->gameObject().layer) ? 1 : 0;
        return seen;
    }
};

TEST_F(SceneTest, HoldsExactlyOneOfEverySingletonTheGameFindsByType) {
    game::GameData& data = Build();
    EXPECT_EQ(Count<game::GameData>(), 1u);
    EXPECT_EQ(Count<game::GameCore>(), 1u);
    EXPECT_EQ(Count<game::GameInput>(), 1u);
    EXPECT_EQ(Count<game::GameCamera>(), 1u);
    EXPECT_EQ(Count<game::GameUI>(), 1u);
    EXPECT_EQ(Count<game::BallSpawner>(), 1u);
    EXPECT_EQ(Count<game::AudioManager>(), 1u);
    EXPECT_EQ(Count<game::Admob>(), 1u);
    EXPECT_EQ(Count<engine::AudioListener>(), 1u);
    // One sun and one look for the cove; the unlock screen's showroom has its own, which the
    // game's camera does not see. The weather of each level finds the cove's by type.
    EXPECT_EQ(Seen<engine::Light>(), 1u);
    EXPECT_EQ(Seen<engine::RenderSettings>(), 1u);
    // A count of one is not enough here. The scene may hold a second light that the camera does
    // not see, and a search by type could return that one; this pins the search to the light the
    // camera sees.
    EXPECT_TRUE(engine::Camera::main(world())->Sees(
        scene().FindObjectOfType<engine::Light>()->gameObject().layer));
    EXPECT_TRUE(engine::Camera::main(world())->Sees(
        scene().FindObjectOfType<engine::RenderSettings>()->gameObject().layer));

    auto ads = scene().Find("AdsManager");
    ASSERT_TRUE(ads);
    EXPECT_TRUE(ads->GetComponent<game::Admob>());
    // The main camera carries the game camera and the ears.
    auto camera = engine::Camera::main(world());
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->gameObject().tag, engine::Camera::kMainCameraTag);
    EXPECT_TRUE(camera->GetComponent<game::GameCamera>());
    EXPECT_TRUE(camera->GetComponent<engine::AudioListener>());
    EXPECT_TRUE(camera->GetComponent<game::GameCamera>()->lookAtObj);
    // The hub's references must be the very objects a search by type finds, or code using one way
    // and code using the other would work on different instances.
    EXPECT_EQ(data.BallSpawner(), scene().FindObjectOfType<game::BallSpawner>());
    EXPECT_EQ(data.AudioManager(), scene().FindObjectOfType<game::AudioManager>());
    EXPECT_TRUE(data.BallSpawner()->ballParent);
}

TEST_F(SceneTest, AFreshProfileOpensOnTheOnboardingRoundWithoutAnError) {
    game::GameData& data = Build();
    sim().StepSeconds(3);
    ASSERT_TRUE(data.CurrentLevel());
    // The running level is recognised by its object's name, which has to equal the name of the
    // template it came from.
    EXPECT_EQ(data.CurrentLevel()->gameObject().name, data.onboardingLevel.name());
    EXPECT_TRUE(data.boyIsPlaying);
    EXPECT_TRUE(data.Boy());
    EXPECT_GT(data.BallsSpawned(), 0) << "the onboarding ship fires at once";
    EXPECT_EQ(world().log().Count(engine::LogLevel::Error), 0u) << LastLogLines();
    EXPECT_EQ(world().log().Count(engine::LogLevel::Warning), 0u) << LastLogLines();
}

TEST_F(SceneTest, HoldsOneHubThatMeetsEveryLimitOfItsConfiguration) {
    game::GameData& data = Build();
    EXPECT_EQ(data.easyLevels.size(), 5u);
    EXPECT_EQ(data.levels.size(), 8u);
    const std::size_t characters = data.skinUnlockOnLevel.size();
    EXPECT_EQ(characters, 8u);
    // These lists run parallel to skinUnlockOnLevel: one index stands for one character in all of
    // them, so adding a character means adding an entry to each.
    for (const auto* list :
         {&data.inGamePlayers, &data.inGamePlayersRounded, &data.skins, &data.skinsRounded}) {
        EXPECT_EQ(list->size(), characters) << "one entry per unlock";
    }
    EXPECT_TRUE(std::is_sorted(data.skinUnlockOnLevel.begin(), data.skinUnlockOnLevel.end()));
    // The extra entry makes easyLevelCap itself a valid index: a cap of 5 needs at least 6
    // entries.
    EXPECT_GE(data.speedModifierOnEasyLevels.size(), std::size_t(data.easyLevelCap) + 1);
    EXPECT_GT(data.needBallsToPass, 0);
    // Levels and modifiers are paired by index, here and in the rate lists below.
    EXPECT_EQ(data.speedABLevel.size(), data.speedABMod.size());
    EXPECT_EQ(data.rateABLevel.size(), data.rateABMod.size());
    EXPECT_FALSE(data.speedABLevel.empty());
    EXPECT_FALSE(data.rateABLevel.empty());
    EXPECT_NE(std::find(data.DEBUG_ballPrefabsList.begin(), data.DEBUG_ballPrefabsList.end(),
                        data.ballPrefab),
              data.DEBUG_ballPrefabsList.end())
        << "the console can show the ball in use";
    // The slide and the turn must be quick enough to play with.
    EXPECT_GT(data.boyMoveSpeed, 1.0f);
    EXPECT_GT(data.boyRotationSpeed, 180.0f);
}

TEST_F(SceneTest, EveryTemplateBuildsARootOfItsOwnUniqueName) {
    game::GameData& data = Build();
    // ballPrefab is left out on purpose: it is already in DEBUG_ballPrefabsList, and adding it
    // twice would fail the uniqueness check.
    std::vector<engine::Prefab> templates = {data.onboardingLevel,  data.bombPrefab,
                                             data.hurricaneVfx,     data.coinPrefab,
                                             data.coinPickParticle, data.waterSplashes};
    for (const auto* list :
         {&data.easyLevels, &data.levels, &data.inGamePlayers, &data.inGamePlayersRounded,
          &data.skins, &data.skinsRounded, &data.DEBUG_ballPrefabsList}) {
        templates.insert(templates.end(), list->begin(), list->end());
    }
    std::set<std::string> names;
    for (const engine::Prefab& prefab : templates) {
        SCOPED_TRACE(prefab.name());
        ASSERT_TRUE(prefab);
        EXPECT_TRUE(names.insert(prefab.name()).second) << "names tell templates apart";
        EXPECT_EQ(Dormant(prefab).name, prefab.name());
    }
    // One onboarding level, one bomb, four effects and coin templates, 5 easy levels, 8 levels,
    // four lists of 8 characters and 9 balls make 60. A template added to a list changes this sum.
    EXPECT_EQ(names.size(), 1u + 1 + 4 + 5 + 8 + 4 * 8 + 9);
}

TEST_F(SceneTest, DisplayModelsCarryTheCharactersNamesInBothStyles) {
    game::GameData& data = Build();
    std::set<std::string> names;
    for (std::size_t i = 0; i < data.skins.size(); ++i) {
        auto name = Dormant(data.skins[i]).GetComponent<game::CharacterName>();
        auto rounded = Dormant(data.skinsRounded[i]).GetComponent<game::CharacterName>();
        ASSERT_TRUE(name && rounded);
        EXPECT_FALSE(name->Name().empty());
        // The same index must give the same character in both styles, so a list in another order
        // fails here.
        EXPECT_EQ(rounded->Name(), name->Name());
        names.insert(name->Name());
    }
    // The set drops duplicates, so equal sizes mean that no two characters share a name.
    EXPECT_EQ(names.size(), data.skins.size());
}

TEST_F(SceneTest, TheCohortOptionSetsTheSceneAndThePublisherAlike) {
    // Calls the builder directly, because the cohort has to be passed in as an option before the
    // scene is made.
    content::BuildScene(world(), {"Voxel"});
    EXPECT_EQ(scene().FindObjectOfType<game::GameData>()->myCohort, "Voxel");
    EXPECT_EQ(world().Service<sdk::PublisherSdk>().PlayerCohort(), "Voxel");
}

}  // namespace
