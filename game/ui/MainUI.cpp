/*
 * Switches the title screen's tab on and off, and answers IsActive from the tab itself instead of
 * a separate flag.
 */
#include "game/ui/MainUI.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"

namespace game {

void MainUI::Awake() {
    gameData = FindObjectOfType<GameData>();
}

void MainUI::ActivateTab() {
    mainTab->SetActive(true);
}

void MainUI::DeactivateTab() {
    mainTab->SetActive(false);
}

bool MainUI::IsActive() const {
    return mainTab->activeSelf();
}

}  // namespace game
