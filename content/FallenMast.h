#pragma once

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace content {

// The look of a mast broken off its ship: from the moment it comes loose, its rigging keels
// over the way it was thrown, faster and faster like a felled tree, then shrinks away under
// the water. Only the drawing moves: the mast's body falls and strikes as the physics has it.
class FallenMast : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> rigging;
    float keelSeconds = 0.6f;
    float sinkSeconds = 1.2f;

    // How far over the rigging leans (degrees from upright) and how large it still is (1 when
    // whole), `seconds` after the mast broke.
    static float KeelDegrees(float seconds, float keelSeconds);
    static float Size(float seconds, float keelSeconds, float sinkSeconds);

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Quaternion standing;
    engine::Vector3 size{1.0f};
    // The axis it keels about, in the mast's own space: level, across the way it was thrown.
    engine::Vector3 keelAxis{1, 0, 0};
    float brokenFor = -1.0f;
};

}  // namespace content
