/*
 * Switches between the best score and the new-record group, taking the number and the ScoreShown
 * condition from GameData.
 */
#include "game/ui/BestScoreUI.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"

namespace game {

void BestScoreUI::Awake() {
    gameData = FindObjectOfType<GameData>();
    gameCore = FindObjectOfType<GameCore>();
    if (gameData->ScoreShown()) ActivateTab();
}

void BestScoreUI::ActivateTab() {
    bestScoreTab->SetActive(true);
    UpdateBestScore();
}

void BestScoreUI::DeactivateTab() {
    HideNewRecord();
    bestScoreTab->SetActive(false);
}

void BestScoreUI::UpdateBestScore() {
    const int best = gameData->BestScore();
    if (best <= 0) {
        // Undoes the activation when ActivateTab called this with no best score, and resets the
        // new-record state as well.
        DeactivateTab();
        return;
    }
    bestScoreText->text = std::to_string(best);
}

void BestScoreUI::HideNewRecord() {
    // While ScoreShown is false, bestScoreObj keeps the state it had and only newRecordObj
    // changes.
    if (gameData->ScoreShown()) bestScoreObj->SetActive(true);
    newRecordObj->SetActive(false);
}

void BestScoreUI::ShowBestScore() {
    HideNewRecord();
}

void BestScoreUI::ShowNewRecord() {
    if (gameData->ScoreShown()) bestScoreObj->SetActive(false);
    newRecordObj->SetActive(true);
}

}  // namespace game
