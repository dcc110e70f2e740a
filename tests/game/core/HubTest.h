#pragma once

#include "content/BuildScene.h"
#include "game/core/GameData.h"
#include "tests/support/EngineTest.h"

namespace game_test {

// A headless world holding a hub with the constructor's tunables and the real scene's
// templates (8 layouts in `levels`, 5 in `easyLevels`, the 8 characters), so the tables of the
// tests hold for the documented defaults whatever the scene tunes. Offline and on level 1
// until the test says otherwise.
class HubTest : public testing_support::EngineTest {
protected:
    HubTest() {
        content::BuildScene(world(), {});
        auto scene = this->scene().FindObjectOfType<game::GameData>();
        data_ = this->scene().CreateGameObject("Default hub").AddComponent<game::GameData>();
        data_->levels = scene->levels;
        data_->easyLevels = scene->easyLevels;
        data_->onboardingLevel = scene->onboardingLevel;
        data_->inGamePlayers = scene->inGamePlayers;
        data_->inGamePlayersRounded = scene->inGamePlayersRounded;
        data_->skins = scene->skins;
        data_->skinsRounded = scene->skinsRounded;
        data_->DEBUG_ballPrefabsList = scene->DEBUG_ballPrefabsList;
        data_->ballPrefab = scene->ballPrefab;
        data_->bombPrefab = scene->bombPrefab;
    }

    game::GameData& data() { return *data_; }
    void SetOnline(bool online) { world().platform().network().SetReachable(online); }
    // On a normal level, as the scene set-up leaves it.
    game::GameData& AtLevel(int level) {
        data_->SetLevel(level);
        data_->isOnBoardingLevel = false;
        return *data_;
    }

private:
    engine::Ref<game::GameData> data_;
};

}  // namespace game_test
