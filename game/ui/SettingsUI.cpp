/*
 * Shows and hides the settings area and the panel that opens from it, using the objects' own
 * active flags as the only state.
 */
#include "game/ui/SettingsUI.h"

#include "engine/scene/GameObject.h"
#include "game/ui/SoundButton.h"

namespace game {

void SettingsUI::SettingsButton() {
    // Reads the panel's own flag, so the toggle stays right even after another method has opened
    // or closed it.
    if (settingsTab->activeSelf()) {
        DeactivateSettingsTab();
    } else {
        ActivateSettingsTab();
    }
}

void SettingsUI::ActivateMainTab() {
    mainSettingsTab->SetActive(true);
    DeactivateSettingsTab();
}

void SettingsUI::DeactivateTab() {
    DeactivateSettingsTab();
    mainSettingsTab->SetActive(false);
}

void SettingsUI::ActivateSettingsTab() {
    settingsTab->SetActive(true);
}

void SettingsUI::DeactivateSettingsTab() {
    settingsTab->SetActive(false);
}

void SettingsUI::UpdateButtonsButton() {
    soundButton->UpdateButton();
}

}  // namespace game
