#pragma once

#include <functional>

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"
#include "game/flow/RoundAnalytics.h"

namespace game {

class Admob;
class GameCamera;
class GameData;
class GameInput;
class GameUI;
struct PowerUpRow;
class Vibrator;

// The round controller: sets a level up, starts a round, carries the boy from zone to zone, ends
// the round with a level passed or a game over, answers the screens' buttons, and turns hits into
// score, lives and slow motion.
class GameCore : public engine::Behaviour {
public:
    // Panel switched on at game over.
    engine::Ref<engine::GameObject> failedUI;
    // The time scale a slow motion drops to, and the physics step (s) at normal time, which the
    // step follows as the scale changes.
    float slowMotionScale = 0.03f;
    float fixedStepAtNormalTime = 0.02f;

    void Awake() override;
    // The first frame: cohort, scene set-up, main screen, publisher settings.
    void Start() override;

    // Round lifecycle.
    void InitScene();
    void PlayButton();
    void StartGame();
    void TargetsOnPosition();
    void ZonePassed();
    void LastBallHitted();
    void NextStageBar();
    void MovePlayerToNextZone(const engine::Vector3& nextPosition);
    void PlayerMovedToNextStage();
    void LevelPassed();
    void NextLevelButton();
    void ResetGame();
    void RestartButton();
    void ClearScene();
    void DeleteAllBallsHard();
    void GameOver();

    // Continue by rewarded video.
    void ShowRewardedVideoResurrect();
    void RewardedReviveWatched(bool isWatched);
    void ResurrectBoy();
    void ShowGameOverTabAfterContinue();

    // Settings and shop buttons.
    void SoundButton();
    void VibrationButton();
    void SettingsButton();
    void NoAdsButton();
    void RestorePurchasesButton();
    void GDPRButton();
    void GetUnlockedCharacterButton();
    void CheckCharacterUnlocked();

    // Hit outcomes and scoring (GameCoreHits.cpp).
    void BallHit(const engine::Vector3& worldPosition);
    void PerfectHit(const engine::Vector3& worldPosition);
    void NotPerfectHit(const engine::Vector3& worldPosition);
    void ResetPerfect();
    void BoyHit();
    void BombBoyHit();
    void BoyHitOnBoarding();
    void BombHitShip(int shipHits);
    void FinalHitCam(engine::Transform& ball, engine::Transform& target);
    void MissHit();
    void ProcessScore();
    void ClearAnalytics();

    // Slow motion: time drops to slowMotionScale and climbs back to 1 (from 0.03, over 76
    // frames).
    void SlowMotion();
    void NormalTime();

    // Power-up hooks.
    void PowerUpFeeling();
    // A pickup of the kind was taken: the boy's effect starts.
    void PowerUpPicked(const PowerUpRow& kind);
    void PowerUpOver();

    // Debug console entry points (GameCoreDebug.cpp).
    // Rebuilds the level and shows the main screen; no round starts but the onboarding one.
    void DEBUG_ResetLevel();
    // A fresh profile at level 1 before the onboarding, the console's freezes undone.
    void DEBUG_ResetData();
    void DEBUG_SetCameraFov(float fov);
    void DEBUG_SetCameraRotation(float x, float y, float z);
    void DEBUG_SetCameraRotation_x(float x);
    void DEBUG_SetCameraRotation_y(float y);
    void DEBUG_SetCameraRotation_z(float z);

private:
    void RebuildLevelOnMainScreen();
    engine::Routine SlowMotionBackToNormalCoroutine();
    // Runs `then` once no interstitial covers the screen: at once, or when it closes.
    void AfterInterstitial(std::function<void()> then);
    engine::Routine AfterInterstitialCoroutine(std::function<void()> then);
    void EndLostRound(bool mayContinue);
    // Puts points on the score and shows them: the score, a floating figure with `mark` after
    // it, and the level bar when `levelBar` is set.
    void AddPoints(int points, const char* mark, const engine::Vector3& worldPosition,
                   bool levelBar);
    bool BarsShown() const;
    bool PerfectsShown() const;
    void Vibrate(void (Vibrator::*moment)());

    engine::Ref<GameData> gameData;
    engine::Ref<GameInput> gameInput;
    engine::Ref<GameCamera> gameCamera;
    engine::Ref<GameUI> gameUI;
    engine::Ref<Admob> admobScript;
    // Optional: a scene without one simply does not vibrate.
    engine::Ref<Vibrator> vibrator;
    engine::RoutineHandle slowMotionBackToNormalCoroutine;
    engine::RoutineHandle afterInterstitialCoroutine;
    RoundAnalytics roundAnalytics;
};

}  // namespace game
