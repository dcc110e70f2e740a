#include "game/flow/GameCore.h"

// Sections, in order:
//   start-up and the interface switches
//   round lifecycle: set-up, play, zone passed, crossing, level passed, next, restart, game over
//   continue by rewarded video
//   settings and shop buttons
//   power-up hooks
// Elsewhere: hit outcomes, scoring and slow motion in GameCoreHits.cpp (the points themselves
// in Points.h); the DEBUG_ operations in GameCoreDebug.cpp.
//
// A batted ball's path through the round, in the order it must keep: each step reads what the
// one before left (CompletingHitTest in tests/game/balls/BallHitTest.cpp fails if it changes).
//   1. Ball::BounceStrongTargetModeAfterDelay takes the ball off the spawner's list, so the
//      zone's clearing in step 2 shrinks the other balls, not this one; and it asks whether
//      this is the zone's last open hit while the count still stands before it;
//   2. Ball::ScoreBatHit -> BallHit (or PerfectHit -> BallHit): the level counts the hit and
//      says whether the zone's need is met; if so, ZonePassed here stops the play and clears
//      the balls still coming;
//   3. then AddPoints scores the hit, so the level bar shows the closed zone;
//   4. back in Ball: the flight to a ship, faster for the last hit found in step 1.
// BombHitShip follows steps 2 and 3 when a bomb's burst brings the extra ship hits. The level
// passes later, when the last zone's ships have sunk (Level::TargetsDrowned -> LevelPassed).
// The onboarding level has no zones: BallHit itself calls ZonePassed and LevelPassed, after
// scoring.

#include <string>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"
#include "game/camera/GameCamera.h"
#include "game/core/GameData.h"
#include "game/core/ZoneTally.h"
#include "game/flow/GameInput.h"
#include "game/player/Boy.h"
#include "game/player/PowerUpKinds.h"
#include "game/player/PowerUpsManager.h"
#include "game/services/Admob.h"
#include "game/services/Vibrator.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/OnBoardingBar.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/world/Level.h"
#include "sdk/publisher/PublisherSdk.h"

namespace game {

namespace {

const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void GameCore::Awake() {
    time().SetTargetFrameRate(60);
    time().SetVSyncCount(-1);
    gameData = FindObjectOfType<GameData>();
    gameCamera = FindObjectOfType<GameCamera>();
    gameInput = FindObjectOfType<GameInput>();
    gameUI = FindObjectOfType<GameUI>();
    admobScript = world().scene().Find("AdsManager")->GetComponent<Admob>();
    vibrator = FindObjectOfType<Vibrator>();
}

void GameCore::Start() {
    gameData->UpdateCohort();
    InitScene();
    gameUI->ShowMainScreen();
    sdk::PublisherSdk& publisher = world().Service<sdk::PublisherSdk>();
    // Seconds before the first interstitial, seconds between two, games between two at most.
    publisher.SetInterstitialConditions(30, 30, 3);
    if (!admobScript->AdsRemoved()) publisher.ShowBanner();
}

bool GameCore::BarsShown() const {
    return gameData->DEBUG_showLevelBar && !gameData->DEBUG_noUI;
}

bool GameCore::PerfectsShown() const {
    return gameData->DEBUG_showPerfects && !gameData->DEBUG_noUI;
}

// ---- Round lifecycle ----

void GameCore::InitScene() {
    GameData& data = *gameData;
    data.isOnBoardingLevel = data.Level() < 2 && !data.OnBoardingPassed();
    if (data.isOnBoardingLevel && !data.DEBUG_noOnboarding) {
        if (BarsShown()) gameUI->LevelProgressUI()->DeactivateTab();
        data.SetCurrentLevel(Instantiate(data.OnBoardingLevel()).GetComponent<game::Level>());
        data.SetBoyCurrentLifes(data.BoyBasicLifes());
        if (BarsShown()) {
            gameUI->OnBoardingBar()->ActivateTab();
            gameUI->OnBoardingBar()->UpdateProgress(0);
        }
        // The onboarding round needs no play button.
        PlayButton();
        return;
    }
    // Also taken when the console skips the onboarding: isOnBoardingLevel keeps its value.
    gameUI->OnBoardingBar()->DeactivateTab();
    if (BarsShown()) gameUI->LevelProgressUI()->ActivateTab();
    const engine::Prefab& layout = data.Level() > data.easyLevelCap ? data.CurrentLevelPrefab()
                                                                    : data.CurrentEasyLevelPrefab();
    data.SetCurrentLevel(Instantiate(layout).GetComponent<game::Level>());
    if (BarsShown()) gameUI->LevelProgressUI()->ResetProgress();
    data.SetBoyCurrentLifes(data.BoyBasicLifes());
    data.boyWasKilled = false;
}

void GameCore::PlayButton() {
    gameData->AudioManager()->PlayTap();
    StartGame();
    gameCamera->MainRotation();
}

void GameCore::StartGame() {
    roundAnalytics.RoundStarted(*gameData);
    gameData->boyIsAlive = true;
    gameData->SetSession(engine::SaturatingAdd(gameData->Session(), 1));
    if (BarsShown()) gameUI->LevelProgressUI()->ResetProgress();
    gameUI->ShowInGameUI();
    gameData->SetBoyIsPlaying(true);
    gameInput->ConnectController();
    gameData->BallSpawner()->StartBallSpawning();
    gameCamera->StartMoveAfterBoy();
    // The onboarding round teaches the bat alone.
    if (!gameData->isOnBoardingLevel) {
        if (auto powerUps = gameData->PowerUpsManager()) powerUps->CheckForStartPowerUp();
    }
}

void GameCore::TargetsOnPosition() {
    gameData->SetTargetsReadyToShot(true);
}

void GameCore::ZonePassed() {
    gameData->SetBoyCurrentLifes(gameData->BoyBasicLifes());
    gameData->SetBoyIsPlaying(false);
    gameInput->DisconnectController();
    gameData->Boy()->ResetMovement();
    gameData->SetTargetsReadyToShot(false);
    gameData->BallSpawner()->StopBallSpawning();
    gameData->BallSpawner()->RemoveExistingBalls();
}

void GameCore::LastBallHitted() {
    world().Service<ZoneTally>().lastHits += 1;
    // Read before NextZone moves the level on.
    const bool wasFinalZone = gameData->CurrentLevel()->isFinalZone();
    gameData->CurrentLevel()->NextZone();
    if (!wasFinalZone) gameCamera->BridgeRotation();
}

void GameCore::NextStageBar() {
    if (BarsShown()) gameUI->LevelProgressUI()->NextStage();
}

void GameCore::MovePlayerToNextZone(const engine::Vector3& nextPosition) {
    log().Info(gameData->MyCohort() + ":" + TrueOrFalse(gameData->DEBUG_thinBridge) + ":" +
               TrueOrFalse(!gameData->DEBUG_coinsOnWideBridge));
    if (gameData->ThinBridgeWalk()) {
        log().Info("freezeBit");
        gameData->SetBoyIsPlaying(false);
        gameInput->DisconnectController();
        gameData->Boy()->FreezeBit();
    } else {
        // On the wide bridge the player steers the boy through the coins.
        gameData->SetBoyIsPlaying(false);
        gameInput->ConnectController();
    }
    gameData->AudioManager()->StartPlayFootstep();
    gameData->Boy()->MoveToNextZone(nextPosition);
}

void GameCore::PlayerMovedToNextStage() {
    if (gameData->ThinBridgeWalk()) {
        gameData->Boy()->UnfreezeBit();
        gameInput->ConnectController();
    }
    gameData->AudioManager()->StopPlayFootstep();
    gameCamera->MainRotation();
    gameData->SetBoyIsPlaying(true);
    gameData->BallSpawner()->StartBallSpawning();
    gameData->CurrentLevel()->RemoveBridge();
    if (auto powerUps = gameData->PowerUpsManager()) powerUps->CheckForNextStagePowerUp();
}

void GameCore::LevelPassed() {
    GameData& data = *gameData;
    roundAnalytics.RoundPassed(data);
    if (data.isOnBoardingLevel) {
        data.SetHittedBallsInOnboarding(0);
        data.AudioManager()->PlayLevelPassedDelayed();
        data.SetOnBoardingPassed(true);
    } else {
        data.AudioManager()->PlayLevelPassedDelayed();
        if (!data.isAllSkinsUnlocked()) {
            if (data.PassThisLevelUnlockScreen()) {
                gameUI->ShowUnlockedCharacterDelayed();
            } else {
                gameUI->ShowNextSkinWinsBar();
            }
        }
    }
    ProcessScore();
    gameUI->ShowLevelPassed();
    gameUI->Flash();
}

void GameCore::NextLevelButton() {
    admobScript->showInterstitialAd();
    if (admobScript->InterstitialShowing()) roundAnalytics.InterstitialShown(*gameData);
    log().Info("Interstitila Next LEVEL is Running!! 11122229999");
    gameData->AudioManager()->PlayTap();
    // After the onboarding level the level stays 1 and is played as a normal level.
    roundAnalytics.CharacterUnlocked(*gameData);
    if (!gameData->isOnBoardingLevel) gameData->SetLevel(gameData->Level() + 1);
    AfterInterstitial([this] { ResetGame(); });
}

// The ad covers the screen: what follows it waits until the player has closed it, so no ball
// flies at a boy nobody can see.
void GameCore::AfterInterstitial(std::function<void()> then) {
    if (!admobScript->InterstitialShowing()) {
        then();
        return;
    }
    StopRoutine(afterInterstitialCoroutine);
    afterInterstitialCoroutine = StartRoutine(AfterInterstitialCoroutine(std::move(then)));
}

engine::Routine GameCore::AfterInterstitialCoroutine(std::function<void()> then) {
    while (admobScript->InterstitialShowing())
        co_await engine::NextFrame();
    then();
}

void GameCore::ResetGame() {
    gameCamera->StopMoveAfterBoy();
    gameCamera->ResetPositionHard();
    ClearScene();
    // The onboarding set-up starts its round itself; StartGame then runs a second time.
    InitScene();
    StartGame();
    gameUI->Flash();
}

void GameCore::RestartButton() {
    gameData->AudioManager()->PlayTap();
    gameData->SetScore(0);
    ResetGame();
}

void GameCore::ClearScene() {
    // What the cleared round waited to do once its ad had closed (its game-over screen, its
    // next level) is no longer the game's to do.
    StopRoutine(afterInterstitialCoroutine);
    if (engine::Ref<game::Boy> boy = gameData->Boy()) boy->DestroyClones();
    ClearAnalytics();
    roundAnalytics.RoundCleared();
    gameData->SetTargetsReadyToShot(false);
    gameData->BallSpawner()->StopBallSpawning();
    gameData->BallSpawner()->HardRemoveExistingBalls();
    gameUI->PerfectScoringUI()->ClearScreen();
    gameCamera->StopMoveAfterBoy();
    // A walk cut short by a reset takes its footsteps with it.
    gameData->AudioManager()->StopPlayFootstep();
    Destroy(gameData->CurrentLevel()->gameObject());
    DeleteAllBallsHard();
}

// Also the balls flying back to the ships, which the spawner no longer keeps.
void GameCore::DeleteAllBallsHard() {
    for (const engine::Ref<Ball>& ball : FindObjectsOfType<Ball>()) {
        // A ball destroyed with an earlier one (a child of it) is already gone.
        if (ball) Destroy(ball->gameObject());
    }
}

void GameCore::GameOver() {
    GameData& data = *gameData;
    admobScript->showInterstitialAd();
    if (admobScript->InterstitialShowing()) roundAnalytics.InterstitialShown(data);
    log().Info("Game Over Interstitial is Running !! 23336666666");
    data.boyIsAlive = false;
    data.boyWasKilled = true;
    data.SetTargetsReadyToShot(false);
    data.BallSpawner()->StopBallSpawning();
    data.BallSpawner()->RemoveExistingBalls();
    ProcessScore();
    NormalTime();
    data.Boy()->DeathAnim();
    gameCamera->DeathRotation();
    data.SetBoyIsPlaying(false);
    gameInput->DisconnectController();
    // One continue per round: the flag is cleared below for the next round.
    const bool mayContinue = !data.ContinueUsed();
    AfterInterstitial([this, mayContinue] { EndLostRound(mayContinue); });
    data.SetContinueUsed(false);
}

// After the interstitial, if any: the continue panel when a video can bring the boy back,
// else the game-over screen.
void GameCore::EndLostRound(bool mayContinue) {
    if (mayContinue && world().Service<sdk::PublisherSdk>().IsRewardedVideoAvailable() &&
        admobScript->RewardedVideoLoaded() && gameData->IsTimePassToShowRV()) {
        gameUI->ShowContinue();
        return;
    }
    // Whenever the game-over screen comes up the round is lost for good.
    roundAnalytics.RoundLost(*gameData);
    gameUI->ShowGameOver();
    failedUI->SetActive(true);
    log().Info("Failed UI Should be working if not fix it !!!!00000001111111");
}

// ---- Continue by rewarded video ----

void GameCore::ShowRewardedVideoResurrect() {
    gameData->AudioManager()->PlayTap();
}

void GameCore::RewardedReviveWatched(bool isWatched) {
    if (!isWatched) {
        roundAnalytics.RoundLost(*gameData);
        RestartButton();
        return;
    }
    ResurrectBoy();
    gameData->SetContinueUsed(true);
}

void GameCore::ResurrectBoy() {
    GameData& data = *gameData;
    gameUI->Flash();
    // The spawned character is the boy's parent; a boy placed on his own goes alone.
    engine::Transform* character = data.Boy()->transform().parent();
    Destroy(character ? character->gameObject() : data.Boy()->gameObject());
    data.CurrentLevel()->SpawnNewBoy();
    data.SetBoyCurrentLifes(data.BoyBasicLifes());
    data.SetBoyIsPlaying(true);
    data.boyIsAlive = true;
    data.boyWasKilled = false;
    gameInput->ConnectController();
    data.Boy()->ResetMovement();
    gameCamera->StartMoveAfterBoy();
    gameCamera->RessurrectRotation();
    data.SetTargetsReadyToShot(true);
    data.BallSpawner()->StartBallSpawning();
    gameUI->ShowInGameUI();
    roundAnalytics.RoundResumed(*gameData);
    if (auto powerUps = data.PowerUpsManager()) powerUps->PowerUpAfterDeath();
}

void GameCore::ShowGameOverTabAfterContinue() {
    roundAnalytics.RoundLost(*gameData);
    gameUI->ShowGameOver();
    failedUI->SetActive(true);
}

// ---- Settings and shop buttons ----

void GameCore::SoundButton() {
    gameData->SetSound(!gameData->Sound());
    gameUI->UpdateButtons();
    // After the switch: turning sound on taps, turning it off is silent.
    gameData->AudioManager()->PlayTap();
}

void GameCore::VibrationButton() {
    gameData->SetVibration(!gameData->Vibration());
    gameUI->UpdateButtons();
    gameData->AudioManager()->PlayTap();
}

void GameCore::SettingsButton() {
    gameData->AudioManager()->PlayTap();
    gameUI->ToggleSettings();
}

// There is no shop, no purchase to restore and no consent form yet: the buttons only tap.
void GameCore::NoAdsButton() {
    gameData->AudioManager()->PlayTap();
}

void GameCore::RestorePurchasesButton() {
    gameData->AudioManager()->PlayTap();
}

void GameCore::GDPRButton() {
    gameData->AudioManager()->PlayTap();
}

// The unlock screen's button acts through NextLevelButton; the character is already unlocked.
void GameCore::GetUnlockedCharacterButton() {}

void GameCore::CheckCharacterUnlocked() {}

// ---- Power-up hooks ----

void GameCore::PowerUpFeeling() {
    gameData->AudioManager()->PlayPowerUp();
    gameUI->Flash();
}

void GameCore::PowerUpPicked(const PowerUpRow& kind) {
    PowerUpFeeling();
    ((*gameData->Boy()).*kind.start)();
    gameData->SetPowerUpName(kind.analyticsName());
}

void GameCore::PowerUpOver() {
    gameData->SetPowerUpName(GameData::PowerUpNameNull());
    gameData->AudioManager()->PlayPowerUpOver();
    gameUI->Flash();
}

}  // namespace game
