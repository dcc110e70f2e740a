/*
 * Shows the current sound setting as a sprite and a tint, read again at every enabling;
 * UpdateButton must be called after a change made while the button is visible.
 */
#include "game/ui/SoundButton.h"

#include "engine/ui/Image.h"
#include "game/core/GameData.h"

namespace game {

void SoundButton::OnEnable() {
    gameData = FindObjectOfType<GameData>();
    UpdateButton();
}

void SoundButton::UpdateButton() {
    const bool on = gameData->Sound();
    soundImage->sprite = on ? soundOn : soundOff;
    soundImage->color = on ? soundOnColor : soundOffColor;
}

}  // namespace game
