#pragma once

#include "engine/scene/Behaviour.h"

namespace content {

// Turns every child of its object about the child's own vertical axis, each where it stands:
// a display model and the plate under it turn together, whatever way they were set down.
class Turntable : public engine::Behaviour {
public:
    float degreesPerSecond = 40.0f;

    void Update() override;
};

}  // namespace content
