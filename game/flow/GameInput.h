#pragma once

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace game {

class GameCore;
class GameData;

// Turns one-finger drags into sideways steps of the boy and forwards the screens' buttons to the
// round controller. Drags are read in viewport coordinates, so the move threshold is a fraction
// of the screen width.
class GameInput : public engine::Behaviour {
public:
    engine::Vector3 fingerStartPosition{0.0f};
    engine::Vector3 fingerCurrentPosition{0.0f};
    bool canControl = false;
    bool controling = false;
    bool wooshPlaying = false;
    // s between two applications of a disconnection, which clear any drag begun in between.
    float disconnectRepeatSeconds = 0.2f;
    // After a move the reference point trails this many move thresholds behind the finger, so a
    // finger held still keeps the boy going and a small step back stops him.
    float trailingThresholds = 1.5f;

    void Awake() override;
    void Update() override;

    void ConnectController();
    void DisconnectController();
    void StopPlayWoosh();
    // The primary pointer in viewport coordinates, at the main camera's z as depth.
    engine::Vector3 GetMousePositionOnScreen();

    // Bound to the screens' buttons.
    void PlayButtonPressed();
    void RestartButtonPressed();
    void NextLevelButtonPressed();
    void UnlockCharacterButtonPressed();
    void SoundButtonPressed();
    void VibrationButtonPressed();
    void SettingsButtonPressed();
    void NoAdsButtonPressed();
    void RestorePurchasesButtonPressed();
    void GDPRButtonPressed();
    void RewardedVideoButton();
    void SkipButton();

private:
    void ProcessTap();
    engine::Routine DisconnectControllerDelayed();

    engine::RoutineHandle disconnectControllerDelayed;
    engine::Ref<GameCore> gameCore;
    engine::Ref<GameData> gameData;
};

}  // namespace game
