/*
 * Polls the primary pointer every frame and turns its horizontal travel from a reference point
 * into steps of the boy, with the woosh sound switched on and off alongside. canControl decides
 * whether a press may begin a drag, and controling marks a drag in progress. DisconnectController
 * clears both and re-runs itself through a delayed routine until ConnectController stops that
 * routine. The button handlers hold no state and pass straight on to GameCore.
 */
#include "game/flow/GameInput.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"
#include "game/player/Boy.h"

namespace game {

void GameInput::Awake() {
    gameCore = FindObjectOfType<GameCore>();
    gameData = FindObjectOfType<GameData>();
}

void GameInput::Update() {
    ProcessTap();
}

void GameInput::ProcessTap() {
    const engine::Input& pointer = input();
    if (pointer.PointerDown() && canControl) {
        controling = true;
        fingerStartPosition = fingerCurrentPosition = GetMousePositionOnScreen();
    }
    if (pointer.PointerHeld()) {
        const float threshold = gameData->InpurMinFingerDistanceToMove();
        bool moves = false;
        if (controling) {
            fingerCurrentPosition = GetMousePositionOnScreen();
            // Absolute values: a reference pushed past the left edge is measured mirrored.
            moves = std::abs(std::abs(fingerCurrentPosition.x) - std::abs(fingerStartPosition.x)) >=
                    threshold;
        }
        if (moves) {
            engine::Vector3 direction(1.0f, 0.0f, 0.0f);
            if (fingerCurrentPosition.x > fingerStartPosition.x) {
                gameData->Boy()->MoveRight();
            } else {
                gameData->Boy()->MoveLeft();
                direction.x = -1.0f;
            }
            // With a threshold of 0.02 and 1.5 trailing thresholds, a finger going from 0.50 to
            // 0.53 moves him right and puts the reference at 0.53 - 0.03 = 0.50. Held still, it is
            // 0.03 away and moves him again next frame; drawn back to 0.515 it is only 0.015 away
            // and he stops.
            fingerStartPosition =
                fingerCurrentPosition - direction * threshold * trailingThresholds;
            // The sound starts once per run of movement, not on every frame the boy moves.
            if (!wooshPlaying) {
                gameData->AudioManager()->StartPlayWoosh();
                wooshPlaying = true;
            }
        } else {
            StopPlayWoosh();
        }
    }
    if (pointer.PointerUp()) {
        if (canControl) controling = false;
        StopPlayWoosh();
    }
}

void GameInput::ConnectController() {
    // A repeat still waiting would switch the controls off again shortly after this call, so it is
    // stopped first.
    StopRoutine(disconnectControllerDelayed);
    canControl = true;
}

void GameInput::DisconnectController() {
    StopPlayWoosh();
    canControl = false;
    controling = false;
    // Replaces a repeat that is already waiting, so several calls in a row leave one chain of
    // repeats.
    StopRoutine(disconnectControllerDelayed);
    disconnectControllerDelayed = StartRoutine(DisconnectControllerDelayed());
}

// Re-applies the disconnection while the controls stay off, clearing any drag begun meanwhile.
engine::Routine GameInput::DisconnectControllerDelayed() {
    co_await engine::Seconds(disconnectRepeatSeconds);
    DisconnectController();
}

void GameInput::StopPlayWoosh() {
    if (!wooshPlaying) return;
    gameData->AudioManager()->StopPlayWoosh();
    wooshPlaying = false;
}

engine::Vector3 GameInput::GetMousePositionOnScreen() {
    engine::Camera& camera = *engine::Camera::main(world());
    engine::Vector3 screen = input().pointerPosition();
    screen.z = camera.transform().position().z;
    return camera.ScreenToViewportPoint(screen);
}

void GameInput::PlayButtonPressed() {
    gameCore->PlayButton();
}

void GameInput::RestartButtonPressed() {
    gameCore->RestartButton();
}

void GameInput::NextLevelButtonPressed() {
    gameCore->NextLevelButton();
}

void GameInput::UnlockCharacterButtonPressed() {
    // One press runs two handlers in this order: the unlocked character's first, then the same one
    // the plain next-level button uses.
    gameCore->GetUnlockedCharacterButton();
    gameCore->NextLevelButton();
}

void GameInput::SoundButtonPressed() {
    gameCore->SoundButton();
}

void GameInput::VibrationButtonPressed() {
    gameCore->VibrationButton();
}

void GameInput::SettingsButtonPressed() {
    gameCore->SettingsButton();
}

void GameInput::NoAdsButtonPressed() {
    gameCore->NoAdsButton();
}

void GameInput::RestorePurchasesButtonPressed() {
    gameCore->RestorePurchasesButton();
}

void GameInput::GDPRButtonPressed() {
    gameCore->GDPRButton();
}

void GameInput::RewardedVideoButton() {
    gameCore->ShowRewardedVideoResurrect();
}

void GameInput::SkipButton() {
    gameCore->ShowGameOverTabAfterContinue();
}

}  // namespace game
