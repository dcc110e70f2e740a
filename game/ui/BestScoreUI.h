#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

class GameCore;
class GameData;

// The best score from the profile, or the new-record group once the round has beaten it.
// Hidden while there is no best score.
class BestScoreUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> bestScoreTab;
    engine::Ref<engine::GameObject> bestScoreObj;
    engine::Ref<engine::GameObject> newRecordObj;
    engine::Ref<engine::Text> bestScoreText;

    void Awake() override;

    // Keeps the new-record state: it lasts until the next main screen or round start.
    void ActivateTab();
    void DeactivateTab();
    void ShowBestScore();
    void ShowNewRecord();
    void UpdateBestScore();
    void HideNewRecord();

private:
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
};

}  // namespace game
