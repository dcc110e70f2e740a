#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// The radius scales with the largest axis of the transform's scale.
class SphereCollider final : public Collider {
public:
    float radius = 0.5f;  // local units, before the transform's scale

    ColliderShape Shape() const override;
};

}  // namespace engine
