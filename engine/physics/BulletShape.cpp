/*
 * Builds the Bullet shape for a collider description and stores the collider's address in the
 * shape's user pointer. ColliderOf follows that pointer back from a collision object, going
 * through the child shape first when the object holds a compound.
 */
#include "engine/physics/BulletShape.h"

#include <algorithm>

namespace engine {

namespace {

// `length` covers only the straight part between the cap centres, as Bullet adds the radius at
// both ends. A direction other than 0 or 2 gives a capsule along y.
std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float length, int direction) {
    switch (direction) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, length);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, length);
        default:
            return std::make_unique<btCapsuleShape>(radius, length);
    }
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape, Collider& collider) {
    std::unique_ptr<btCollisionShape> made;
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            made = std::make_unique<btBoxShape>(
                btVector3(shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z));
            // Bullet keeps its margin inside the box; a thin box needs a thinner margin.
            made->setMargin(std::min(made->getMargin(), 0.5f * shape.SmallestExtent()));
            break;
        }
        case ColliderShape::Kind::Sphere:
            made = std::make_unique<btSphereShape>(shape.radius);
            break;
        case ColliderShape::Kind::Capsule:
            // Height includes both caps: height 2 with radius 0.5 leaves a straight part of 1.
            // When the caps alone exceed the height, the clamp to 0 leaves a sphere of that
            // radius.
            made = MakeCapsule(shape.radius, std::max(shape.height - 2.0f * shape.radius, 0.0f),
                               shape.direction);
            break;
    }
    // The shape does not own the collider, so this pointer must be cleared or the shape dropped
    // before the collider is destroyed.
    made->setUserPointer(&collider);
    return made;
}

Collider* ColliderOf(const btCollisionObject& object, int childIndex) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        // The index matters only for compounds; a single shape ignores it, so any value will do
        // there.
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    return static_cast<Collider*>(shape->getUserPointer());
}

}  // namespace engine
