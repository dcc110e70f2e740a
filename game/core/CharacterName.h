#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace game {

// Carried by a character's display model: the name the unlock screen shows.
class CharacterName : public engine::Component {
public:
    // The character's display name (not the game object's name).
    std::string name;

    const std::string& Name() const { return name; }
};

}  // namespace game
