#pragma once

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"
#include "game/flow/RoundAnalytics.h"

namespace game {

class Admob;
class GameCamera;
class GameData;
class GameInput;
class GameUI;

// The round controller: sets a level up, starts a round, carries the boy from zone to zone, ends
// the round with a level passed or a game over, answers the screens' buttons, and turns hits into
// score, lives and slow motion.
class GameCore : public engine::Behaviour {
public:
    // Panel switched on at game over.
    engine::Ref<engine::GameObject> failedUI;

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

    // Hit outcomes and scoring.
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

    // Slow motion: time drops to 0.03 and climbs back to 1 over 76 frames.
    void SlowMotion();
    void NormalTime();

    // Power-up hooks.
    void PowerUpFeeling();
    void SuperBitPowerUp();
    void SuperSpinPowerUp();
    void SuperClonesPowerUp();
    void PowerUpOver();

private:
    engine::Routine SlowMotionBackToNormalCoroutine();
    // The walk uses the thin-bridge variant: bat frozen, controls off.
    bool ThinBridgeVariant();
    bool ScoreShown() const;
    bool BarsShown() const;
    bool PerfectsShown() const;

    engine::Ref<GameData> gameData;
    engine::Ref<GameInput> gameInput;
    engine::Ref<GameCamera> gameCamera;
    engine::Ref<GameUI> gameUI;
    engine::Ref<Admob> admobScript;
    engine::RoutineHandle slowMotionBackToNormalCoroutine;
    RoundAnalytics roundAnalytics;
};

}  // namespace game
