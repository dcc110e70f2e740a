#pragma once

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace sim {

// Flies its object round a vertical axis, so trails and shadows have something to follow.
class Orbiter : public engine::Behaviour {
public:
    engine::Vector3 center{0.0f};
    float radius = 3.0f;
    float degreesPerSecond = 90.0f;
    float bob = 0.5f;

    void Update() override;

private:
    float angle_ = 0.0f;
};

}  // namespace sim
