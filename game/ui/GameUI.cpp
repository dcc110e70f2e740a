/*
 * Turns each request for a screen change into tab switches on the separate UI objects that make up
 * that screen. No current screen is stored: the larger Show methods raise their own tabs and take
 * down those that may be left from before, and MenuShown reads its answer back from the tabs
 * themselves. Flags in the game data decide which parts may appear, so Awake has to find that
 * object before the methods that consult it run.
 */
#include "game/ui/GameUI.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"
#include "game/ui/BestScoreUI.h"
#include "game/ui/FlashUI.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/NextCharacterBarUI.h"
#include "game/ui/OnBoardingUI.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/ui/ScoreUI.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/UnlockedCharacterScreenUI.h"

namespace game {

void GameUI::Awake() {
    gameData = FindObjectOfType<GameData>();
    gameCore = FindObjectOfType<GameCore>();
}

bool GameUI::LevelBarShown() const {
    return gameData->DEBUG_showLevelBar && !gameData->DEBUG_noUI;
}

// A tab that is not set counts as hidden. Since the tabs' own active flags are read, a tab
// switched elsewhere is still seen correctly.
bool GameUI::MenuShown() const {
    auto shown = [](const engine::Ref<engine::GameObject>& tab) {
        return tab && tab->activeSelf();
    };
    return shown(mainUI->mainTab) || shown(levelPassedUI->levelPassedTab) ||
           shown(gameOverUI->gameOverTab) || shown(gameOverUI->continueTab);
}

void GameUI::ShowMainScreen() {
    if (LevelBarShown()) levelProgressUI->ActivateTab();
    // The onboarding round is already under way behind the main screen. Any other comes here
    // between rounds, or from a round in play when the console rebuilds the level: that
    // round's score would stay drawn under the game's name.
    if (!gameData->isOnBoardingLevel) {
        mainUI->ActivateTab();
        scoreUI->DeactivateTab();
    }
    if (gameData->ScoreShown()) {
        bestScoreUI->ActivateTab();
        bestScoreUI->ShowBestScore();
    }
    gameOverUI->DeactivateTab();
    levelPassedUI->DeactivateTab();
    settingsUI->ActivateMainTab();
    if (!gameData->DEBUG_noUI) nextCharacterBarUI->DeactivateTab();
}

// Takes down the menus without asking which was up, so a round can start from any of them. The
// level bar is not touched: one raised by ShowMainScreen stays through the round.
void GameUI::ShowInGameUI() {
    if (!gameData->DEBUG_noUI) onBoardingUI->ShowOnBoarding();
    if (gameData->ScoreShown()) scoreUI->ActivateTab();
    bestScoreUI->DeactivateTab();
    mainUI->DeactivateTab();
    levelPassedUI->DeactivateTab();
    gameOverUI->DeactivateTab();
    if (gameData->DEBUG_showPerfects) perfectScoringUI->ActivateTab();
    nextCharacterBarUI->DeactivateTab();
    unlockedCharacterScreenUI->DeactivateTab();
    settingsUI->DeactivateTab();
}

void GameUI::ShowLevelPassed() {
    settingsUI->ActivateMainTab();
    if (gameData->ScoreShown()) {
        scoreUI->UpdateScore();
        scoreUI->HidePerfect();
    }
    if (LevelBarShown()) levelProgressUI->LevelPassed();
    if (gameData->ScoreShown()) bestScoreUI->ActivateTab();
    levelPassedUI->ActivateTab();
    if (!gameData->DEBUG_noUI) perfectScoringUI->DeactivateTab();
}

void GameUI::ShowNextSkinWinsBar() {
    if (gameData->DEBUG_noUI) return;
    nextCharacterBarUI->ActivateTab();
    // The level just passed: it is raised only by the next-level button.
    const int level = gameData->Level();
    const int previous = gameData->PreviousSkinWasAt();
    const int next = gameData->NextSkinOn();
    // With unlocks at levels 4 and 8 and level 6 just passed, this gives row 2 (three points for a
    // gap of four), point 1 to animate with point 0 already won, and 2 wins to go. The row index
    // is negative for unlocks less than two levels apart.
    nextCharacterBarUI->ShowPoints(next - previous - 2, level - previous - 1, next - level);
}

// Stopping the earlier wait first means that calls less than 0.2 s apart show the tab once, 0.2 s
// after the last of them.
void GameUI::ShowUnlockedCharacterDelayed() {
    StopRoutine(showUnlockedCharacterTabDelayed);
    showUnlockedCharacterTabDelayed = StartRoutine(ShowUnlockedCharacterTabAfterDelay());
}

engine::Routine GameUI::ShowUnlockedCharacterTabAfterDelay() {
    co_await engine::Seconds(0.2);
    ShowUnlockedCharacterTab();
}

// The new character has the screen to itself: what the passed level showed (its title, the
// score and the best-score caption) would stand through the dimmed teaser and crowd its title.
void GameUI::ShowUnlockedCharacterTab() {
    DeactivateLevelPassed();
    scoreUI->DeactivateTab();
    bestScoreUI->DeactivateTab();
    unlockedCharacterScreenUI->ActivateTab();
}

void GameUI::NewRecord() {
    if (gameData->ScoreShown()) scoreUI->NewRecord();
    if (gameData->ScoreShown()) bestScoreUI->ShowNewRecord();
}

void GameUI::ShowGameOver() {
    settingsUI->ActivateMainTab();
    if (gameData->ScoreShown()) {
        scoreUI->HidePerfect();
        bestScoreUI->ActivateTab();
    }
    // This call also closes the continue tab, so going from a declined offer to game over needs no
    // separate step.
    gameOverUI->ActivateGameOverTab();
    perfectScoringUI->DeactivateTab();
}

// Unlike ShowGameOver, leaves the settings and best-score tabs as they stand.
void GameUI::ShowContinue() {
    if (gameData->ScoreShown()) scoreUI->HidePerfect();
    gameOverUI->ActivateContinueTab();
    perfectScoringUI->DeactivateTab();
}

void GameUI::DeactivateLevelPassed() {
    levelPassedUI->DeactivateTab();
}

void GameUI::Flash() {
    flashUI->Flash();
}

void GameUI::UpdateButtons() {
    settingsUI->UpdateButtonsButton();
}

void GameUI::ToggleSettings() {
    settingsUI->SettingsButton();
}

void GameUI::HideSettings() {
    settingsUI->DeactivateTab();
}

// Independent of the other screens: no other Show method closes it, so it stays until
// HideNoAdsScreen.
void GameUI::ShowNoAdsScreen() {
    noAdsScreen->SetActive(true);
}

void GameUI::HideNoAdsScreen() {
    noAdsScreen->SetActive(false);
}

void GameUI::HideNoAdsButton() {
    noAdsButtonMainScreen->SetActive(false);
}

void GameUI::DEBUG_HidePerfects() {
    perfectScoringUI->DeactivateTab();
}

void GameUI::DEBUG_HideScore() {
    scoreUI->DeactivateTab();
    bestScoreUI->DeactivateTab();
}

// The only method here that takes the level bar down. The drag hint, the flash and the no-ads
// screen are left alone.
void GameUI::DEBUG_HideInGameUI() {
    scoreUI->DeactivateTab();
    bestScoreUI->DeactivateTab();
    mainUI->DeactivateTab();
    levelPassedUI->DeactivateTab();
    gameOverUI->DeactivateTab();
    perfectScoringUI->DeactivateTab();
    nextCharacterBarUI->DeactivateTab();
    unlockedCharacterScreenUI->DeactivateTab();
    settingsUI->DeactivateTab();
    levelProgressUI->DeactivateTab();
}

}  // namespace game
