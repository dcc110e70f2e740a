/*
 * Mirrors one Rigidbody component into a Bullet body and back. Before a step, Sync passes on
 * shape, mass, placement, material, velocities and accumulated forces; after it, WriteBack copies
 * velocity and pose to the component and its transform. Bullet's frame sits at the centre of mass
 * along the principal axes, so poses are multiplied by massFrame_.frame on the way in and by its
 * inverse on the way out. The values last written back are remembered, which lets the next Sync
 * tell a change made by other code from the simulation's own result.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Vector.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletShape.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/World.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Gives 1 for an axis that may move and 0 for a frozen one, in the form of Bullet's factors.
btVector3 FreeAxes(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    auto free = [constraints](RigidbodyConstraints axis) {
        return (constraints & axis) == RigidbodyConstraints::None ? 1.0f : 0.0f;
    };
    return btVector3(free(x), free(y), free(z));
}

}  // namespace

float PhysicsBody::Damping::For(float drag, float seconds) {
    if (drag == drag_ && seconds == seconds_) return damping_;
    drag_ = drag;
    seconds_ = seconds;
    // Bullet multiplies velocity by (1 - damping)^dt, so this value makes one step scale it by
    // exactly 1 / (1 + drag * dt). Drag 1 at 0.02 s leaves about 98% of the velocity. The last
    // result is kept to save the pow while the inputs stay the same; with drag above zero, seconds
    // must be too.
    damping_ = drag <= 0.0f ? 0.0f : 1.0f - std::pow(1.0f + drag * seconds, -1.0f / seconds);
    return damping_;
}

PhysicsBody::PhysicsBody(Rigidbody& component, btDiscreteDynamicsWorld& world)
    : component_(component), world_(world) {}

// The world holds a bare pointer to the body, so it must let go before the members are freed.
PhysicsBody::~PhysicsBody() {
    if (inWorld_) world_.removeRigidBody(body_.get());
}

void PhysicsBody::Sync(const std::vector<BodyPart>& parts, CollisionFilter filter,
                       const Vector3& gravity, float seconds) {
    Rigidbody& rb = component_;
    bool kinematic = rb.isKinematic;
    float mass = std::max(rb.mass, Rigidbody::kMinimumMass);
    bool reshaped = !body_ || parts != parts_;
    // Bullet takes the filter, and sorts bodies into fixed and moving, when they are added. A
    // change of either therefore needs a removal and a fresh add.
    bool rejoin = reshaped || kinematic != kinematic_ || filter != filter_;
    if (rejoin && inWorld_) {
        world_.removeRigidBody(body_.get());
        inWorld_ = false;
    }
    if (kinematic_ && !kinematic) {
        // It leaves the motion it was driven with behind, but keeps a velocity given since.
        if (rb.velocity_ == reportedVelocity_) rb.velocity_ = Vector3(0.0f);
        if (rb.angularVelocity_ == reportedAngularVelocity_) rb.angularVelocity_ = Vector3(0.0f);
    }
    bool massChanged = reshaped || mass != mass_ || kinematic != kinematic_;
    kinematic_ = kinematic;
    mass_ = mass;
    role_ = ObjectRole{&rb, false, !kinematic};
    if (reshaped) {
        parts_ = parts;
        // Must come before Rebuild, which places the child shapes relative to this frame.
        massFrame_ = MassFrame::Of(parts_, mass_);
        Rebuild();
    } else if (massChanged) {
        // With the same parts, a new mass scales the moments but does not move the centre, so the
        // frame and the compound's offsets stay valid.
        massFrame_.inertia = MassFrame::Of(parts_, mass_).inertia;
    }
    if (massChanged) ApplyMass();

    Transform& transform = rb.transform();
    Pose object{transform.position(), transform.rotation()};
    bool moveRequested = rb.movePosition_ || rb.moveRotation_;
    Pose target{rb.movePosition_.value_or(object.position),
                rb.moveRotation_ ? glm::normalize(*rb.moveRotation_) : object.rotation};
    // Move requests last for one step.
    rb.movePosition_.reset();
    rb.moveRotation_.reset();
    // The body's frame at a pose of its object, worked out only for the poses given to Bullet.
    auto bodyFrameAt = [this](const Pose& pose) { return ToBullet(pose * massFrame_.frame); };
    // A new set of parts moves the centre of mass, so Bullet's frame must be set again even if the
    // object stayed where it was.
    if (reshaped) Place(bodyFrameAt(object));
    if (kinematic) {
        // Only the current transform moves, so Bullet gives the body the velocity of the move.
        body_->setWorldTransform(bodyFrameAt(target));
    } else if (moveRequested) {
        Place(bodyFrameAt(target));
    } else if (!reshaped && object != written_) {
        Place(bodyFrameAt(object));
    }
    movedKinematically_ = kinematic && moveRequested;

    if (rejoin) {
        world_.addRigidBody(body_.get(), filter.group, filter.mask);
        // Set after the add, because Bullet puts fixed bodies, which include kinematic ones with
        // zero mass, to sleep when they join.
        body_->forceActivationState(DISABLE_DEACTIVATION);
        filter_ = filter;
        inWorld_ = true;
    }
    SyncMaterial();
    if (kinematic) {
        // Pushes given while kinematic are dropped, or they would all act at once when the body
        // turns dynamic.
        rb.force_ = rb.torque_ = rb.acceleration_ = rb.angularAcceleration_ = Vector3(0.0f);
        return;
    }
    SyncDynamics(gravity, seconds);
    SyncContinuousDetection();
}

// Sets the pose and the interpolation pose together, so the jump is not taken for motion.
void PhysicsBody::Place(const btTransform& transform) {
    body_->setCenterOfMassTransform(transform);
    // For a kinematic body Bullet would keep the old pose as the start of its motion.
    body_->setInterpolationWorldTransform(transform);
}

// Builds the new shapes beside the old ones and hands them over at the end. The body points at its
// new shape before shapes_ and compound_ are replaced, so it never refers to a freed one. The
// compound does not own its children, so shapes_ must live as long as it does.
void PhysicsBody::Rebuild() {
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    for (const BodyPart& part : parts_)
        shapes.push_back(MakeBulletShape(part.shape, *part.collider));
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    if (shapes.size() == 1) {
        // The body's frame is the collider's own, so the shape needs no offset.
        shape = shapes.front().get();
    } else {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(shapes.size()));
        Pose toFrame = massFrame_.frame.Inverse();
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            // A child's pose is given relative to the centre of mass frame rather than to the
            // object.
            compound->addChildShape(ToBullet(toFrame * parts_[i].pose), shapes[i].get());
        }
        shape = compound.get();
    }
    if (!body_) {
        body_ = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass_, nullptr, shape));
        body_->setUserPointer(&role_);
        // Gravity is set per body (useGravity), and the gyroscopic term stays off so that frozen
        // rotation axes stay frozen.
        body_->setFlags(BT_DISABLE_WORLD_GRAVITY);
    } else {
        body_->setCollisionShape(shape);
    }
    shapes_ = std::move(shapes);
    compound_ = std::move(compound);
}

// Zero mass makes Bullet treat a kinematic body as immovable by contacts. Sync must have created
// body_ and filled in massFrame_ before this runs.
void PhysicsBody::ApplyMass() {
    int flags = body_->getCollisionFlags();
    if (kinematic_) {
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    } else {
        body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setMassProps(mass_, ToBullet(massFrame_.inertia));
    }
    body_->updateInertiaTensor();
}

void PhysicsBody::SyncMaterial() {
    const Collider* first = parts_.empty() ? nullptr : parts_.front().collider;
    body_->setFriction(first ? first->friction : 0.6f);
    body_->setRestitution(first ? first->bounciness : 0.0f);
}

void PhysicsBody::SyncDynamics(const Vector3& gravity, float seconds) {
    Rigidbody& rb = component_;
    using C = RigidbodyConstraints;
    btVector3 linear =
        FreeAxes(rb.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
    btVector3 angular =
        FreeAxes(rb.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
    body_->setLinearFactor(linear);
    body_->setAngularFactor(angular);
    body_->setDamping(linearDamping_.For(rb.drag, seconds),
                      angularDamping_.For(rb.angularDrag, seconds));
    // Bullet stores gravity as a force worked out from the current mass, so this has to follow
    // ApplyMass.
    body_->setGravity(rb.useGravity ? ToBullet(gravity) : btVector3(0.0f, 0.0f, 0.0f));
    // Accelerations change the velocity by a * dt whatever the mass; forces go through Bullet,
    // which divides by the mass and the inertia.
    body_->setLinearVelocity(ToBullet(rb.velocity_ + rb.acceleration_ * seconds) * linear);
    body_->setAngularVelocity(ToBullet(rb.angularVelocity_ + rb.angularAcceleration_ * seconds) *
                              angular);
    body_->applyCentralForce(ToBullet(rb.force_));
    body_->applyTorque(ToBullet(rb.torque_));
    // The accumulators cover a single step and start again from zero.
    rb.force_ = rb.torque_ = rb.acceleration_ = rb.angularAcceleration_ = Vector3(0.0f);
}

void PhysicsBody::SyncContinuousDetection() {
    Rigidbody& rb = component_;
    bool continuous = rb.collisionDetectionMode == CollisionDetectionMode::Continuous;
    // Bullet sweeps only convex shapes, which a single collider gives.
    if (continuous && parts_.size() == 1) {
        // With an extent of 0.5, Bullet sweeps a sphere of radius 0.45 once the body moves more
        // than 0.5 in a step. Slower motion cannot carry it past its own half thickness between
        // two steps.
        float extent = parts_.front().shape.SmallestExtent();
        body_->setCcdMotionThreshold(extent);
        body_->setCcdSweptSphereRadius(0.9f * extent);
        return;
    }
    // A zero threshold turns sweeping off, which also undoes an earlier continuous setting.
    body_->setCcdMotionThreshold(0.0f);
    if (continuous && parts_.size() > 1 && !warnedContinuous_) {
        warnedContinuous_ = true;
        rb.world().log().Warning("continuous collision detection needs a single collider: " +
                                 rb.DebugName() + " has " + std::to_string(parts_.size()));
    }
}

void PhysicsBody::WriteBack() {
    Rigidbody& rb = component_;
    Transform& transform = rb.transform();
    rb.velocity_ = FromBullet(body_->getLinearVelocity());
    rb.angularVelocity_ = FromBullet(body_->getAngularVelocity());
    if (!kinematic_) {
        // The limit is applied to the component only and reaches Bullet with the next Sync.
        rb.angularVelocity_ =
            ClampMagnitude(rb.angularVelocity_, std::max(rb.maxAngularVelocity, 0.0f));
    }
    // Recorded after the clamp, so the comparison in Sync sees exactly what the component holds.
    reportedVelocity_ = rb.velocity_;
    reportedAngularVelocity_ = rb.angularVelocity_;
    // A kinematic body without a move request already stands where its transform is, so writing it
    // back would only add rounding.
    if (!kinematic_ || movedKinematically_) {
        Pose object = FromBullet(body_->getWorldTransform()) * massFrame_.frame.Inverse();
        transform.SetPositionAndRotation(object.position, object.rotation);
    }
    // Read back rather than kept as written: a parent's matrices may round it.
    written_ = Pose{transform.position(), transform.rotation()};
}

// Clears the references to a collider that is going away but leaves the shape in place, so the
// body stays usable until the next Sync. The emptied entry no longer matches a list of live
// colliders, which makes that Sync rebuild. Entries are not erased, since parts_ and shapes_ share
// their indices.
void PhysicsBody::Forget(const Collider& collider) {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i].collider != &collider) continue;
        parts_[i].collider = nullptr;
        shapes_[i]->setUserPointer(nullptr);
    }
}

}  // namespace engine
