#pragma once

#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"

namespace game {

class GameData;
class GameUI;

// The screen that brings in a newly unlocked character: a teaser panel over the level-passed
// buttons for `pause` seconds, then the reveal panel with the character's display model, a
// flash and the unlock sound. The model stays until the next round starts.
class UnlockedCharacterScreenUI : public engine::Behaviour {
public:
    // Seconds the teaser stays before the reveal.
    float pause = 1.7f;
    engine::Ref<engine::GameObject> preUnlockCharacterScreenUI;
    engine::Ref<engine::GameObject> unlockedCharacterScteenUI;
    // Where the display model stands.
    engine::Ref<engine::Transform> characterSpawnPoint;

    void Awake() override;

    void ActivateTab();
    void ShowUnlockedScreen();
    void DeactivateTab();

    // The display model now shown, if any.
    engine::Ref<engine::GameObject> CurrentCharacter() const { return currentCharacter; }

private:
    engine::Routine ShowUnlockedScreenAfterPause();

    engine::Ref<engine::GameObject> currentCharacter;
    engine::Ref<GameData> gameData;
    engine::Ref<GameUI> gameUI;
};

}  // namespace game
