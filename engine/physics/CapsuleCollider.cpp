/*
 * Turns the capsule's local size into world units, taking absolute values so that a mirrored scale
 * or a negative size still gives a usable shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

ColliderShape CapsuleCollider::Shape() const {
    Vector3 scale = glm::abs(transform().lossyScale());
    // An out-of-range direction falls back to y, which also keeps the indexing of scale valid.
    int axis = direction >= 0 && direction <= 2 ? direction : 1;
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.direction = axis;
    shape.radius = std::fabs(radius) * across;
    shape.height = std::max(std::fabs(height) * scale[axis], 2.0f * shape.radius);
    return shape;
}

}  // namespace engine
