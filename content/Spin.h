#pragma once

#include "engine/scene/Behaviour.h"

namespace content {

// Turns its object about the vertical axis: coins and candy that catch the eye.
class Spin : public engine::Behaviour {
public:
    float degreesPerSecond = 180.0f;

    void Update() override;
};

}  // namespace content
