#pragma once

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

namespace sim {

// Writes the pointer's presses and releases to the log, with their screen positions, and
// sweeps the showcase's fill bars, so a windowed run can be checked from outside.
class InputReporter : public engine::Behaviour {
public:
    engine::Ref<engine::Image> radialFill;
    engine::Ref<engine::Image> horizontalFill;

    void Update() override;

private:
    bool wasHeld_ = false;
    engine::Vector3 lastHeld_{0.0f};
};

}  // namespace sim
