/*
 * Switches between the two tabs that close a lost round and runs the countdown on one of them.
 * Activating a tab sets or clears the counting flag; while it is set and the continue tab is up,
 * Update drains the time left and presses skip through the input object at zero. Every path that
 * ends the offer clears that flag, which alone stops the clock.
 */
#include "game/ui/GameOverUI.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/flow/GameInput.h"

namespace game {

void GameOverUI::Awake() {
    gameData = FindObjectOfType<GameData>();
    gameInput = FindObjectOfType<GameInput>();
}

// The reason is written after the hit that ended the round has been dealt with, which may be
// after the tab came up: it is read again every frame the tab shows.
void GameOverUI::Update() {
    ShowReason();
    if (!counting || !continueTab->activeSelf()) return;
    continueLeft -= time().deltaTime();
    ShowCountdown();
    if (continueLeft > 0.0f) return;
    // Cleared before the skip, so one offer skips at most once even if its tab still shows next
    // frame.
    counting = false;
    if (gameInput) gameInput->SkipButton();
}

// Rounds up: 4.2 s left reads 5, and 0 appears only once the time is gone.
void GameOverUI::ShowCountdown() {
    if (continueCountdown)
        continueCountdown->text = std::to_string(static_cast<int>(std::ceil(continueLeft)));
}

void GameOverUI::ShowReason() {
    if (!gameData) return;
    const std::string& words = ReasonWords(gameData->ReasonPlayerDied());
    for (const engine::Ref<engine::Text>& line : {gameOverReason, continueReason}) {
        if (line) line->text = words;
    }
}

// Returns a reference, so the empty fallback is a static that outlives the call.
const std::string& GameOverUI::ReasonWords(const std::string& reason) const {
    static const std::string none;
    if (reason == GameData::ReasonBomb()) return bombReason;
    if (reason == GameData::ReasonSequenceShot()) return sequenceShotReason;
    if (reason == GameData::ReasonNatural()) return hitsReason;
    return none;
}

void GameOverUI::ActivateGameOverTab() {
    gameOverTab->SetActive(true);
    continueTab->SetActive(false);
    counting = false;
    ShowReason();
}

void GameOverUI::ActivateContinueTab() {
    gameOverTab->SetActive(false);
    continueTab->SetActive(true);
    continueLeft = continueSeconds;
    counting = true;
    ShowCountdown();
    ShowReason();
}

void GameOverUI::DeactivateTab() {
    continueTab->SetActive(false);
    gameOverTab->SetActive(false);
    counting = false;
}

void GameOverUI::StopContinueCountdown() {
    counting = false;
    if (continueCountdown) continueCountdown->text.clear();
}

}  // namespace game
