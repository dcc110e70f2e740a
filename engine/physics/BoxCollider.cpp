/*
 * Builds the box's collision shape from its size and its transform's scale.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    // The absolute value keeps extents positive when an axis is mirrored.
    shape.halfExtents = 0.5f * glm::abs(size * transform().lossyScale());
    return shape;
}

}  // namespace engine
