/*
 * Runs the unlock sequence: ActivateTab shows the teaser and starts a timed routine, which then
 * swaps in the reveal panel, spawns the character and records it in GameData. DeactivateTab hides
 * both panels and destroys the model, but does not stop a routine that is still waiting.
 */
#include "game/ui/UnlockedCharacterScreenUI.h"

#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/core/CharacterName.h"
#include "game/core/GameData.h"
#include "game/ui/GameUI.h"

namespace game {

void UnlockedCharacterScreenUI::Awake() {
    gameData = FindObjectOfType<GameData>();
    gameUI = FindObjectOfType<GameUI>();
}

void UnlockedCharacterScreenUI::ActivateTab() {
    // The model from an earlier unlock goes first, since the reveal overwrites the only reference
    // to it.
    if (currentCharacter) Destroy(*currentCharacter);
    preUnlockCharacterScreenUI->SetActive(true);
    gameData->AudioManager()->PlayUnlockingCharacter();
    // No handle: closing the screen does not call off a reveal already on its way, which is why
    // the teaser covers the buttons that would start the next round.
    StartRoutine(ShowUnlockedScreenAfterPause());
}

engine::Routine UnlockedCharacterScreenUI::ShowUnlockedScreenAfterPause() {
    co_await engine::Seconds(pause);
    ShowUnlockedScreen();
}

void UnlockedCharacterScreenUI::ShowUnlockedScreen() {
    gameUI->DeactivateLevelPassed();
    preUnlockCharacterScreenUI->SetActive(false);
    unlockedCharacterScteenUI->SetActive(true);

    GameData& data = *gameData;
    engine::Transform& spawnPoint = *characterSpawnPoint;
    engine::GameObject& model = Instantiate(data.CurrentUnlockedCharacter(), spawnPoint.position(),
                                            engine::Quaternion(), &spawnPoint);
    currentCharacter = &model;

    // The index and name stored here describe the same character that was just spawned; a model
    // without a CharacterName leaves the stored name as it was.
    data.SetUnlockedCharacterID(data.CurrentUnlockedCharacterIndex());
    if (auto name = model.GetComponent<CharacterName>())
        data.SetUnlockedCharacterName(name->Name());

    // The pose is set after parenting, so it is relative to the spawn point; x keeps the value it
    // got from spawning.
    model.transform().SetLocalEulerAngles({0.0f, 200.0f, 0.0f});
    const engine::Vector3 at = model.transform().localPosition();
    model.transform().SetLocalPosition({at.x, -0.5f, -2.0f});

    gameUI->Flash();
    data.AudioManager()->PlaySkinUnlocked();
}

void UnlockedCharacterScreenUI::DeactivateTab() {
    preUnlockCharacterScreenUI->SetActive(false);
    unlockedCharacterScteenUI->SetActive(false);
    if (currentCharacter) Destroy(*currentCharacter);
}

}  // namespace game
