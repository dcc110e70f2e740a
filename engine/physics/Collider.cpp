/*
 * Works out volume, inertia and thinnest extent of the three shape kinds in closed form, and ties
 * a collider's lifetime to the physics world. MassFrame::Of uses Volume to share a body's mass
 * among its parts and Inertia to turn each share into moments, while continuous detection uses
 * SmallestExtent. Awake registers the collider and OnDestroy takes it out again.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// A capsule's straight middle: the distance between the centres of its caps.
float CylinderLength(const ColliderShape& shape) {
    // Clamped at zero, so a height below the diameter is treated as a plain sphere.
    return std::max(shape.height - 2.0f * shape.radius, 0.0f);
}

}  // namespace

float ColliderShape::Volume() const {
    switch (kind) {
        case Kind::Box:
            return 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
        case Kind::Sphere:
            return 4.0f / 3.0f * kPi * radius * radius * radius;
        case Kind::Capsule:
            return kPi * radius * radius * (CylinderLength(*this) + 4.0f / 3.0f * radius);
    }
    return 0.0f;
}

Vector3 ColliderShape::Inertia(float mass) const {
    switch (kind) {
        case Kind::Box: {
            Vector3 e2 = halfExtents * halfExtents;
            // The usual m/12 over full edges becomes m/3 over half edges. Mass 3 with half extents
            // (1, 2, 3) gives (13, 10, 5).
            return mass / 3.0f * Vector3(e2.y + e2.z, e2.x + e2.z, e2.x + e2.y);
        }
        case Kind::Sphere:
            return Vector3(0.4f * mass * radius * radius);
        case Kind::Capsule: {
            // A cylinder and two hemispheres, their masses shared by volume.
            float r2 = radius * radius;
            float length = CylinderLength(*this);
            // Both volumes carry a factor of pi r^2, which cancels in the shares.
            float cylinderShare = length;
            // For radius 0.5 and height 2 the length is 1 and this is 2/3, so the cylinder takes
            // 60% of the mass.
            float capsShare = 4.0f / 3.0f * radius;
            float total = cylinderShare + capsShare;
            if (total <= 0.0f) return Vector3(0.0f);
            float cylinderMass = mass * cylinderShare / total;
            float capsMass = mass * capsShare / total;
            float alongAxis = cylinderMass * r2 / 2.0f + capsMass * 0.4f * r2;
            // The last two caps terms come from moving the hemispheres out to the ends, their own
            // centres of mass lying 3/8 of the radius beyond the cylinder.
            float across =
                cylinderMass * (r2 / 4.0f + length * length / 12.0f) +
                capsMass * (0.4f * r2 + length * length / 4.0f + 3.0f * length * radius / 8.0f);
            Vector3 moments(across);
            moments[direction] = alongAxis;
            return moments;
        }
    }
    return Vector3(0.0f);
}

float ColliderShape::SmallestExtent() const {
    if (kind == Kind::Box) return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    return radius;
}

Ref<Rigidbody> Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

void Collider::Awake() {
    world().physics().Register(*this);
}
void Collider::OnDestroy() {
    world().physics().Unregister(*this);
}

}  // namespace engine
