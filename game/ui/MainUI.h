#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

class GameData;

// The title screen: its one tab holds the play and settings buttons.
class MainUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> mainTab;

    void Awake() override;

    void ActivateTab();
    void DeactivateTab();
    // Whether the tab itself is set active, whatever its parents.
    bool IsActive() const;

private:
    engine::Ref<GameData> gameData;
};

}  // namespace game
