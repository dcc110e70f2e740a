/*
 * Pairs the tab with its fireworks, stopping them before the tab is hidden and before each new
 * run.
 */
#include "game/ui/LevelPassedUI.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace game {

void LevelPassedUI::ActivateTab() {
    fireWorks->Stop();
    levelPassedTab->SetActive(true);
    fireWorks->Play();
}

void LevelPassedUI::DeactivateTab() {
    fireWorks->Stop();
    levelPassedTab->SetActive(false);
}

}  // namespace game
