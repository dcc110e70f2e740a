#include "game/flow/GameCore.h"

// The round controller's hit outcomes, its scoring and its slow motion; the round's flow is in
// GameCore.cpp. The points themselves come from Points (Points.h).

#include <string>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/camera/GameCamera.h"
#include "game/core/GameData.h"
#include "game/flow/GameInput.h"
#include "game/flow/Points.h"
#include "game/player/Boy.h"
#include "game/services/Vibrator.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/OnBoardingBar.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/ui/ScoreUI.h"
#include "game/world/Level.h"

namespace game {

namespace {

constexpr const char* kNone = "null";

}  // namespace

void GameCore::Vibrate(void (Vibrator::*moment)()) {
    if (vibrator) ((*vibrator).*moment)();
}

// ---- Hit outcomes and scoring ----

void GameCore::BallHit(const engine::Vector3& worldPosition) {
    GameData& data = *gameData;
    Vibrate(&Vibrator::BattedBall);
    data.AudioManager()->PlayBitHit();
    data.SetHitCount(data.HitCount() + 1);
    if (data.isOnBoardingLevel) {
        data.SetHittedBallsInOnboarding(data.HittedBallsInOnboarding() + 1);
        if (BarsShown()) {
            gameUI->OnBoardingBar()->UpdateProgress(data.HittedBallsInOnboarding() /
                                                    data.NeedBallsToPassOnBoarding());
        }
        // The onboarding bar moved above; the level bar is not shown on this level.
        AddPoints(Points(Scored::OnboardingHit, data.Level(), data.Perfect()), "", worldPosition,
                  false);
        if (data.HittedBallsInOnboarding() >= data.NeedBallsToPassOnBoarding()) {
            ZonePassed();
            LevelPassed();
        }
        return;
    }
    // The zone passes before the score changes (see the order at the top of GameCore.cpp).
    if (data.CurrentLevel()->BallHitted()) ZonePassed();
    AddPoints(Points(Scored::BattedBall, data.Level(), data.Perfect()), "", worldPosition, true);
}

void GameCore::PerfectHit(const engine::Vector3& worldPosition) {
    GameData& data = *gameData;
    // Before the batted ball's pulse, which it outweighs.
    Vibrate(&Vibrator::PerfectHit);
    SlowMotion();
    data.SetPerfectHitCount(data.PerfectHitCount() + 1);
    data.AudioManager()->PlayPerfect();
    data.SetPerfect(data.Perfect() + 1);
    data.Boy()->UpdatePerfect();
    gameInput->StopPlayWoosh();
    if (gameData->ScoreShown()) gameUI->ScoreUI()->UpdatePerfect();
    if (PerfectsShown()) gameUI->PerfectScoringUI()->SpawnFloatingPerfect(data.Perfect());
    // Scores with the raised multiplier.
    BallHit(worldPosition);
}

void GameCore::NotPerfectHit(const engine::Vector3& worldPosition) {
    ResetPerfect();
    BallHit(worldPosition);
}

void GameCore::ResetPerfect() {
    const int streak = gameData->Perfect();
    gameData->SetPerfect(1);
    if (streak != 1) gameData->Boy()->UpdatePerfect();
    if (gameData->ScoreShown()) gameUI->ScoreUI()->UpdatePerfect();
}

void GameCore::BoyHit() {
    GameData& data = *gameData;
    Vibrate(&Vibrator::Hurt);
    ResetPerfect();
    gameCamera->PlayerHit();
    if (!data.DEBUG_godMode) data.SetBoyCurrentLifes(data.BoyCurrentLifes() - 1);
    data.SetUserHitCount(data.UserHitCount() + 1);
    data.AudioManager()->PlayMaleHurt();
    data.AudioManager()->PlayBitHit();
    if (data.BoyCurrentLifes() <= 0) {
        GameOver();
    } else if (data.DEBUG_godMode) {
        data.Boy()->StaggerColor();
    } else {
        data.Boy()->Stagger();
    }
}

void GameCore::BombBoyHit() {
    GameData& data = *gameData;
    Vibrate(&Vibrator::Bomb);
    ResetPerfect();
    gameCamera->PlayerHit();
    // A bomb ends the round, god mode or not.
    data.SetBoyCurrentLifes(0);
    data.SetUserHitCount(data.UserHitCount() + 1);
    data.AudioManager()->PlayMaleHurt();
    data.AudioManager()->PlayBombExplosion();
    GameOver();
}

// No life is lost on the onboarding level.
void GameCore::BoyHitOnBoarding() {
    GameData& data = *gameData;
    Vibrate(&Vibrator::Hurt);
    ResetPerfect();
    data.SetUserHitCount(data.UserHitCount() + 1);
    gameCamera->PlayerHit();
    data.AudioManager()->PlayMaleHurt();
    data.AudioManager()->PlayBitHit();
    data.Boy()->StaggerColor();
}

void GameCore::BombHitShip(int shipHits) {
    GameData& data = *gameData;
    Vibrate(&Vibrator::Bomb);
    data.AudioManager()->PlayBombExplosion();
    // The bomb itself was counted as one hit when it was batted.
    if (data.CurrentLevel()->BombExploaded(shipHits - 1)) ZonePassed();
    // The burst is far off among the ships: its score rises over the boy, marked as a bonus.
    AddPoints(Points(Scored::BombBurst, data.Level(), data.Perfect(), shipHits), "!",
              data.Boy()->transform().position(), true);
}

// The one scoring step of every hit: the points go on the score, the score and a floating
// figure show them, and the level bar follows the zone's count.
void GameCore::AddPoints(int points, const char* mark, const engine::Vector3& worldPosition,
                         bool levelBar) {
    gameData->SetScore(engine::SaturatingAdd(gameData->Score(), points));
    if (gameData->ScoreShown()) {
        gameUI->ScoreUI()->UpdateScore();
        gameUI->PerfectScoringUI()->SpawnFloatingScore(std::to_string(points) + mark,
                                                       worldPosition);
    }
    if (levelBar && BarsShown()) gameUI->LevelProgressUI()->UpdateProgress();
}

void GameCore::FinalHitCam(engine::Transform& ball, engine::Transform& target) {
    SlowMotion();
    gameCamera->LastHitCam(ball, target);
}

void GameCore::MissHit() {
    ResetPerfect();
    gameCamera->MissHit();
}

void GameCore::ProcessScore() {
    if (gameData->Score() > gameData->BestScore()) {
        gameData->SetBestScore(gameData->Score());
        gameUI->NewRecord();
    }
    gameData->SetPerfect(1);
}

void GameCore::ClearAnalytics() {
    GameData& data = *gameData;
    data.SetPerfectHitCount(0);
    data.SetHitCount(0);
    data.SetUserHitCount(0);
    data.SetBallsSpawned(0);
    data.SetBombsSpawned(0);
    data.SetSequenceShotSpawned(0);
    data.SetPowerUpSpawned(0);
    data.SetPowerUpPicked(0);
    data.SetReasonPlayerDied(kNone);
    data.SetPowerUpName(GameData::PowerUpNameNull());
    data.SetUnlockedCharacterName(kNone);
    data.SetUnlockedCharacterID(0);
}

// ---- Slow motion ----

// The physics step follows the time scale, so physics keeps stepping 50 times per real second.
void GameCore::SlowMotion() {
    time().SetTimeScale(slowMotionScale);
    time().SetFixedDeltaTime(time().timeScale() * fixedStepAtNormalTime);
    StopRoutine(slowMotionBackToNormalCoroutine);
    slowMotionBackToNormalCoroutine = StartRoutine(SlowMotionBackToNormalCoroutine());
}

// From 0.03 this takes 76 frames, about 1.3 seconds at 60 frames per second.
engine::Routine GameCore::SlowMotionBackToNormalCoroutine() {
    while (time().timeScale() < 1) {
        const float scale = time().timeScale() + time().timeScale() / 50 + 0.005f;
        time().SetTimeScale(scale);
        time().SetFixedDeltaTime(scale * fixedStepAtNormalTime);
        if (scale >= 1) {
            time().SetTimeScale(1);
            time().SetFixedDeltaTime(fixedStepAtNormalTime);
        }
        co_await engine::NextFrame();
    }
    NormalTime();
}

void GameCore::NormalTime() {
    time().SetTimeScale(1);
    time().SetFixedDeltaTime(fixedStepAtNormalTime);
}

}  // namespace game
