/*
 * Keeps one fixed Bullet body in step with a collider that has an object of its own. Sync takes
 * the body out of the world when shape, filter or role changes, updates it, and adds it back,
 * while placement and material are simply overwritten on each call. The destructor removes it
 * before the object and its shape are freed.
 */
#include "engine/physics/ColliderObject.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletShape.h"

namespace engine {

ColliderObject::ColliderObject(Collider& collider, btDiscreteDynamicsWorld& world)
    : collider_(collider), world_(world) {}

ColliderObject::~ColliderObject() {
    if (inWorld_) world_.removeRigidBody(object_.get());
}

void ColliderObject::Sync(const ColliderShape& shape, const Pose& pose, CollisionFilter filter,
                          const ObjectRole& role) {
    bool reshaped = !shape_ || shape != madeFrom_;
    // Bullet takes group and mask only when a body is added, so a new filter needs a fresh add.
    if ((reshaped || filter != filter_ || role != role_) && inWorld_) {
        world_.removeRigidBody(object_.get());
        inWorld_ = false;
    }
    if (reshaped) {
        // The new shape is held locally until the object points at it. Only then does the
        // assignment to shape_ free the old one.
        std::unique_ptr<btCollisionShape> made = MakeBulletShape(shape, collider_);
        if (object_) {
            object_->setCollisionShape(made.get());
        } else {
            object_ = std::make_unique<btRigidBody>(0.0f, nullptr, made.get());
            // The pointer is to the member, so later assignments to role_ show through without
            // setting it again.
            object_->setUserPointer(&role_);
        }
        shape_ = std::move(made);
        madeFrom_ = shape;
    }
    role_ = role;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (role.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object_->setCollisionFlags(flags);
    object_->setWorldTransform(ToBullet(pose));
    object_->setFriction(collider_.friction);
    object_->setRestitution(collider_.bounciness);
    if (!inWorld_) {
        world_.addRigidBody(object_.get(), filter.group, filter.mask);
        // Bullet puts fixed bodies to sleep, and two sleepers never meet: a trigger riding on
        // a body must still find static colliders.
        object_->forceActivationState(DISABLE_DEACTIVATION);
        filter_ = filter;
        inWorld_ = true;
    }
}

}  // namespace engine
