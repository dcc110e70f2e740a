/*
 * Copies the score and the perfect multiplier from GameData into text fields, and swaps the
 * in-game pair for the new-record view and back. Nothing here polls, so a changed value shows only
 * after the matching call.
 */
#include "game/ui/ScoreUI.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"

namespace game {

void ScoreUI::Awake() {
    gameData = FindObjectOfType<GameData>();
    gameCore = FindObjectOfType<GameCore>();
    ActivateTab();
}

// Awake ends with this call, after the lookup it reads. While ScoreShown is false, the tab and its
// texts keep the state they had.
void ScoreUI::ActivateTab() {
    if (!gameData->ScoreShown()) return;
    ShowInGameScore();
    scoreTab->SetActive(true);
    UpdatePerfect();
    UpdateScore();
}

void ScoreUI::DeactivateTab() {
    scoreTab->SetActive(false);
}

void ScoreUI::ShowInGameScore() {
    perfectText->SetActive(true);
    scoreText->SetActive(true);
    newRecordText->SetActive(false);
}

void ScoreUI::UpdatePerfect() {
    const int multiplier = gameData->Perfect();
    // 2 shows as x2; 1 or less leaves the text empty.
    perfectMod->text = multiplier >= 2 ? "x" + std::to_string(multiplier) : "";
}

void ScoreUI::UpdateScore() {
    const int score = gameData->Score();
    // An empty score reads better than a 0 before the first hit.
    levelScore->text = score >= 1 ? std::to_string(score) : "";
    newRecordScore->text = std::to_string(score);
}

void ScoreUI::HidePerfect() {
    perfectMod->text.clear();
}

void ScoreUI::NewRecord() {
    ShowNewRecord();
    newRecordScore->text = std::to_string(gameData->Score());
}

void ScoreUI::ShowNewRecord() {
    perfectText->SetActive(false);
    scoreText->SetActive(false);
    newRecordText->SetActive(true);
}

}  // namespace game
