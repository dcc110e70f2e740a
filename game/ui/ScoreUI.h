/*
 * Declares a panel with two exclusive views inside one tab, the running score with its multiplier
 * and the new record; callers push updates after the values in GameData change.
 */
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

class GameCore;
class GameData;

// The in-round score panel: the round score, the perfect multiplier and the new-record state.
class ScoreUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> scoreTab;
    engine::Ref<engine::Text> levelScore;
    // Empty while the multiplier is below 2.
    engine::Ref<engine::Text> perfectMod;
    engine::Ref<engine::Text> newRecordScore;
    engine::Ref<engine::GameObject> perfectText;
    engine::Ref<engine::GameObject> scoreText;
    // Active only when perfectText and scoreText are not.
    engine::Ref<engine::GameObject> newRecordText;

    void Awake() override;

    void ActivateTab();
    void DeactivateTab();
    void UpdateScore();
    void UpdatePerfect();
    void HidePerfect();
    void NewRecord();
    void ShowInGameScore();
    void ShowNewRecord();

private:
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
};

}  // namespace game
