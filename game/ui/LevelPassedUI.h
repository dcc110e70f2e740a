#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// The level-passed tab with its next button, and the fireworks over it.
class LevelPassedUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> levelPassedTab;
    engine::Ref<engine::ParticleSystem> fireWorks;

    // The fireworks start from the beginning each time, even if they were still going.
    void ActivateTab();
    void DeactivateTab();
};

}  // namespace game
