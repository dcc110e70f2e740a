#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

class BestScoreUI;
class FlashUI;
class GameCore;
class GameData;
class GameOverUI;
class LevelPassedUI;
class LevelProgressUI;
class MainUI;
class NextCharacterBarUI;
class OnBoardingBar;
class OnBoardingUI;
class PerfectScoringUI;
class ScoreUI;
class SettingsUI;
class UnlockedCharacterScreenUI;

// The one screen controller on the canvas: the whole-screen changes the round controller asks
// for (main screen, in-round screen, level passed, game over, continue, next-character bar,
// unlock screen, new record, settings, flash).
class GameUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> failedTabUI;
    engine::Ref<game::LevelProgressUI> levelProgressUI;
    engine::Ref<game::OnBoardingBar> onBoardingBar;
    engine::Ref<game::ScoreUI> scoreUI;
    engine::Ref<BestScoreUI> bestScoreUI;
    engine::Ref<LevelPassedUI> levelPassedUI;
    engine::Ref<GameOverUI> gameOverUI;
    engine::Ref<MainUI> mainUI;
    engine::Ref<FlashUI> flashUI;
    engine::Ref<OnBoardingUI> onBoardingUI;
    engine::Ref<game::PerfectScoringUI> perfectScoringUI;
    engine::Ref<SettingsUI> settingsUI;
    engine::Ref<NextCharacterBarUI> nextCharacterBarUI;
    engine::Ref<UnlockedCharacterScreenUI> unlockedCharacterScreenUI;
    engine::Ref<engine::GameObject> noAdsScreen;
    engine::Ref<engine::GameObject> noAdsButtonMainScreen;

    void Awake() override;

    engine::Ref<game::LevelProgressUI> LevelProgressUI() const { return levelProgressUI; }
    engine::Ref<game::OnBoardingBar> OnBoardingBar() const { return onBoardingBar; }
    engine::Ref<game::ScoreUI> ScoreUI() const { return scoreUI; }
    engine::Ref<game::PerfectScoringUI> PerfectScoringUI() const { return perfectScoringUI; }

    // A screen between rounds is up (main, level passed, game over, continue): no round in play.
    bool MenuShown() const;

    void ShowMainScreen();
    void ShowInGameUI();
    void ShowLevelPassed();
    void ShowNextSkinWinsBar();
    void ShowUnlockedCharacterDelayed();
    void ShowUnlockedCharacterTab();
    void NewRecord();
    void ShowGameOver();
    void ShowContinue();
    void DeactivateLevelPassed();
    void Flash();
    void UpdateButtons();
    void ToggleSettings();
    void HideSettings();
    void ShowNoAdsScreen();
    void HideNoAdsScreen();
    void HideNoAdsButton();
    void DEBUG_HidePerfects();
    void DEBUG_HideScore();
    void DEBUG_HideInGameUI();

private:
    engine::Routine ShowUnlockedCharacterTabAfterDelay();
    bool LevelBarShown() const;

    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    engine::RoutineHandle showUnlockedCharacterTabDelayed;
};

}  // namespace game
