#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

namespace game {
class UnlockedCharacterScreenUI;
}

namespace content {

// Writes the display name of the character the unlock screen shows into its label.
class ShownCharacterName : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<game::UnlockedCharacterScreenUI> screen;

    void LateUpdate() override;
};

}  // namespace content
