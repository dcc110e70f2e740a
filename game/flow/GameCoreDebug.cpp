// The round controller's debug console entry points.

#include "engine/math/Types.h"
#include "game/camera/GameCamera.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameInput.h"
#include "game/ui/GameUI.h"

namespace game {

void GameCore::DEBUG_ResetLevel() {
    RebuildLevelOnMainScreen();
}

void GameCore::DEBUG_ResetData() {
    GameData& data = *gameData;
    data.SetLevel(1);
    data.SetOnBoardingPassed(false);
    data.SetBestScore(0);
    data.SetScore(0);
    data.DEBUG_freezeCameraRotation = false;
    data.DEBUG_freezeBallIndex = false;
    data.DEBUG_freezeBoyIndex = false;
    data.DEBUG_freezeEnvIndex = false;
    data.DEBUG_freezeBallRate = false;
    data.DEBUG_freezeBallSpeed = false;
    data.UpdateCohort();
    RebuildLevelOnMainScreen();
}

// A rebuild in the middle of a round ends that round first: the main screen that follows is
// the one of a game that has not started, with the controls off and time at its normal pace.
void GameCore::RebuildLevelOnMainScreen() {
    gameCamera->StopMoveAfterBoy();
    gameCamera->ResetPositionHard();
    StopRoutine(slowMotionBackToNormalCoroutine);
    NormalTime();
    gameData->SetBoyIsPlaying(false);
    gameInput->DisconnectController();
    ClearScene();
    InitScene();
    gameUI->ShowMainScreen();
}

void GameCore::DEBUG_SetCameraFov(float fov) {
    gameCamera->DEBUG_SetFov(fov);
}

void GameCore::DEBUG_SetCameraRotation(float x, float y, float z) {
    gameData->DEBUG_freezeCameraRotation = true;
    gameCamera->DEBUG_SetRotation(engine::Vector3(x, y, z));
}

void GameCore::DEBUG_SetCameraRotation_x(float x) {
    gameData->DEBUG_freezeCameraRotation = true;
    gameCamera->DEBUG_SetRotation_x(x);
}

void GameCore::DEBUG_SetCameraRotation_y(float y) {
    gameData->DEBUG_freezeCameraRotation = true;
    gameCamera->DEBUG_SetRotation_y(y);
}

void GameCore::DEBUG_SetCameraRotation_z(float z) {
    gameData->DEBUG_freezeCameraRotation = true;
    gameCamera->DEBUG_SetRotation_z(z);
}

}  // namespace game
