#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// The end of a lost round: the game-over tab with its restart button, or the continue tab with
// the rewarded-video and skip buttons; never both at once.
class GameOverUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> gameOverTab;
    engine::Ref<engine::GameObject> continueTab;

    void ActivateGameOverTab();
    void ActivateContinueTab();
    void DeactivateTab();
};

}  // namespace game
