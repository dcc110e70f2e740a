/*
 * Builds a sphere that stays round even under uneven scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

ColliderShape SphereCollider::Shape() const {
    Vector3 scale = glm::abs(transform().lossyScale());
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    // Negative radii and mirrored scales count by size: 0.5 at scale (1, -3, 2) gives 1.5.
    shape.radius = std::fabs(radius) * std::max({scale.x, scale.y, scale.z});
    return shape;
}

}  // namespace engine
