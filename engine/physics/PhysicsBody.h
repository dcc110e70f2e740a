#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/MassFrame.h"
#include "engine/physics/PhysicsDispatcher.h"
#include "engine/physics/Pose.h"

namespace engine {

class Collider;
class Rigidbody;

// The Bullet side of one simulated Rigidbody: a rigid body whose frame sits at the centre of
// mass on the principal axes, its shape built from the body's solid colliders (the collider's
// own convex shape when there is just one, so continuous detection works), and the pose it last
// wrote to the transform, so a write by anyone else reads as a teleport.
class PhysicsBody {
public:
    PhysicsBody(Rigidbody& component, btDiscreteDynamicsWorld& world);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    Rigidbody& component() const { return component_; }
    btRigidBody& body() { return *body_; }
    const btRigidBody& body() const { return *body_; }
    const MassFrame& massFrame() const { return massFrame_; }

    // Brings Bullet up to date before a step of `seconds`: colliders, mass, flags, pose,
    // velocities and the forces gathered since the last step.
    void Sync(const std::vector<BodyPart>& parts, CollisionFilter filter, const Vector3& gravity,
              float seconds);
    // After the step: the pose and velocities back to the component.
    void WriteBack();
    // The collider has left the simulation; it stops naming contacts at once, and the shape is
    // rebuilt without it at the next step.
    void Forget(const Collider& collider);

private:
    // Bullet damps by (1 - damping)^dt per step; this gives 1 / (1 + drag * dt) instead. The
    // power is worked out again only when the drag or the step changes.
    class Damping {
    public:
        float For(float drag, float seconds);

    private:
        float drag_ = 0.0f;
        float seconds_ = 0.0f;
        float damping_ = 0.0f;
    };

    // Puts the body somewhere at once, with no motion in between.
    void Place(const btTransform& transform);
    void Rebuild();
    void ApplyMass();
    void SyncMaterial();
    void SyncDynamics(const Vector3& gravity, float seconds);
    void SyncContinuousDetection();

    Rigidbody& component_;
    btDiscreteDynamicsWorld& world_;
    ObjectRole role_;
    std::vector<BodyPart> parts_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    MassFrame massFrame_;
    Damping linearDamping_;
    Damping angularDamping_;
    float mass_ = 0.0f;
    CollisionFilter filter_;
    Pose written_;
    // The velocities WriteBack last gave the component.
    Vector3 reportedVelocity_{0.0f};
    Vector3 reportedAngularVelocity_{0.0f};
    bool inWorld_ = false;
    bool kinematic_ = false;
    bool movedKinematically_ = false;  // MovePosition/MoveRotation drove this step
    bool warnedContinuous_ = false;
};

}  // namespace engine
