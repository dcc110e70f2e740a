/*
 * Shows one of two tabs by setting both active states in each call, so the result never depends on
 * which was up before.
 */
#include "game/ui/GameOverUI.h"

#include "engine/scene/GameObject.h"

namespace game {

void GameOverUI::ActivateGameOverTab() {
    gameOverTab->SetActive(true);
    continueTab->SetActive(false);
}

void GameOverUI::ActivateContinueTab() {
    gameOverTab->SetActive(false);
    continueTab->SetActive(true);
}

void GameOverUI::DeactivateTab() {
    continueTab->SetActive(false);
    gameOverTab->SetActive(false);
}

}  // namespace game
