#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis: `height` runs end to end, caps included, and is never less
// than the diameter. The height scales with that axis, the radius with the larger other one.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;  // local units, before the transform's scale
    float height = 2.0f;  // local units, end to end
    int direction = 1;    // 0, 1, 2 = x, y, z

    ColliderShape Shape() const override;
};

}  // namespace engine
