#pragma once

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace content {

// Keeps its object at an offset from the main camera, so rain or snow falls wherever the camera
// looks; its particles stay behind in the world as it moves.
class FollowCamera : public engine::Behaviour {
public:
    engine::Vector3 offset{0.0f};

    void LateUpdate() override;
};

}  // namespace content
