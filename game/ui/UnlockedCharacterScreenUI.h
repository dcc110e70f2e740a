#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// The screen that reveals a newly unlocked character. Its panels and the display model arrive
// with the character progress screens; until then it shows nothing and the level-passed
// screen stays up.
class UnlockedCharacterScreenUI : public engine::Behaviour {
public:
    void ActivateTab() {}
    void DeactivateTab() {}
};

}  // namespace game
