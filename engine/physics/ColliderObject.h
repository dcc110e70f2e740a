#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsDispatcher.h"
#include "engine/physics/Pose.h"

namespace engine {

// The Bullet object of a collider that is not part of a body's shape: a static collider, or a
// trigger (which pushes nothing, even under a body). It follows the collider's transform. It is
// a fixed rigid body rather than a bare collision object, since parts of Bullet's solver take
// every object they meet for a rigid body.
class ColliderObject {
public:
    ColliderObject(Collider& collider, btDiscreteDynamicsWorld& world);
    ~ColliderObject();
    ColliderObject(const ColliderObject&) = delete;
    ColliderObject& operator=(const ColliderObject&) = delete;

    // Brings Bullet up to date before a step: shape, placement, filter and role.
    void Sync(const ColliderShape& shape, const Pose& pose, CollisionFilter filter,
              const ObjectRole& role);

private:
    Collider& collider_;
    btDiscreteDynamicsWorld& world_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btRigidBody> object_;
    ColliderShape madeFrom_;
    ObjectRole role_;
    CollisionFilter filter_;
    bool inWorld_ = false;
};

}  // namespace engine
