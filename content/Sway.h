#pragma once

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace content {

// Rocks a ship's model on the swell: a slow roll and pitch about its resting pose. It moves only
// the model under the ship, never the ship's own body.
class Sway : public engine::Behaviour {
public:
    float rollDegrees = 3.0f;
    float pitchDegrees = 1.5f;
    float heave = 0.1f;
    float period = 3.0f;
    // Offsets the swell so neighbouring ships do not rock in step.
    float phase = 0.0f;

    void Update() override;
};

}  // namespace content
