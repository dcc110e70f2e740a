#pragma once

#include "engine/scene/Behaviour.h"

namespace content {

// Floats its object gently up and down about where it was placed: pickups that invite a touch.
class Bob : public engine::Behaviour {
public:
    // Metres above and below the resting place.
    float height = 0.15f;
    float period = 1.6f;

    void Update() override;
};

}  // namespace content
