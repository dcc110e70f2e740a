#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

class SoundButton;
class VibrationButton;

// The settings button area and the settings panel with the sound and vibration toggles.
class SettingsUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> mainSettingsTab;
    engine::Ref<engine::GameObject> settingsTab;
    engine::Ref<game::SoundButton> soundButton;
    // Refreshes its own look when pressed, so no operation here drives it.
    engine::Ref<game::VibrationButton> vibrationButton;

    // The settings button pressed: opens the panel, or closes it when open.
    void SettingsButton();
    // Shows the button area with the panel closed.
    void ActivateMainTab();
    // Hides the panel, then the button area.
    void DeactivateTab();
    void ActivateSettingsTab();
    void DeactivateSettingsTab();
    // Refreshes the sound toggle.
    void UpdateButtonsButton();
};

}  // namespace game
