#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// Removes at once any ball that runs into it (it sits behind the boy).
class Shrederer : public engine::Behaviour {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
