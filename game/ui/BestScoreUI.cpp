/*
 * Switches the score tab, the score and the new-record group from the profile's best score and two
 * debug flags. Awake must run first, since the other methods read the game data it finds.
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
    if (ScoreShown()) ActivateTab();
}

bool BestScoreUI::ScoreShown() const {
    return gameData->DEBUG_showScore && !gameData->DEBUG_noUI;
}

void BestScoreUI::ActivateTab() {
    bestScoreTab->SetActive(true);
    UpdateBestScore();
}

void BestScoreUI::DeactivateTab() {
    // Clears the new-record group first, so the next activation starts with the plain score.
    HideNewRecord();
    bestScoreTab->SetActive(false);
}

void BestScoreUI::UpdateBestScore() {
    const int best = gameData->BestScore();
    // ActivateTab has already switched the tab on by now, so without a best score it is switched
    // off again.
    if (best <= 0) {
        DeactivateTab();
        return;
    }
    bestScoreText->text = std::to_string(best);
}

void BestScoreUI::HideNewRecord() {
    if (ScoreShown()) bestScoreObj->SetActive(true);
    newRecordObj->SetActive(false);
}

void BestScoreUI::ShowBestScore() {
    HideNewRecord();
}

void BestScoreUI::ShowNewRecord() {
    if (ScoreShown()) bestScoreObj->SetActive(false);
    newRecordObj->SetActive(true);
}

}  // namespace game
