/*
 * Shows the vibration setting as a tint and an off mark, read from GameData at every enabling and
 * whenever UpdateButton is called.
 */
#include "game/ui/VibrationButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/GameData.h"

namespace game {

void VibrationButton::OnEnable() {
    gameData = FindObjectOfType<GameData>();
    UpdateButton();
}

void VibrationButton::UpdateButton() {
    const bool on = gameData->Vibration();
    vibrationImage->color = on ? vibrationOnColor : vibrationOffColor;
    vibrationOffMark->SetActive(!on);
}

}  // namespace game
