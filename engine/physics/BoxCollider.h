#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 size{1.0f};  // edge lengths in local units, before the transform's scale

    ColliderShape Shape() const override;
};

}  // namespace engine
