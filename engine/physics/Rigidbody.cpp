/*
 * Splits pushes by how long they act: lasting ones pile up in accumulators for the next step,
 * sudden ones change the stored velocities at once. The relative and at-position variants turn
 * their input into world vectors and go through AddForce and AddTorque, which apply the modes.
 * Pose comes from the transform, while mass data is asked of the physics world, which works it out
 * from the colliders.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/math/Vector.h"
#include "engine/physics/MassFrame.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/World.h"
#include "engine/scene/Transform.h"

namespace engine {

void Rigidbody::Awake() {
    world().physics().Register(*this);
}
void Rigidbody::OnDestroy() {
    world().physics().Unregister(*this);
}

Vector3 Rigidbody::position() const {
    return transform().position();
}
Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    Pose pose{position(), rotation()};
    return pose * world().physics().MassFrameOf(*this).frame.position;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            acceleration_ += force;
            break;
        case ForceMode::Impulse:
            // The floor also catches zero and negative masses. An impulse of 10 on a mass of 2
            // adds 5 m/s.
            velocity_ += force / std::max(mass, kMinimumMass);
            break;
        case ForceMode::VelocityChange:
            velocity_ += force;
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            break;
        case ForceMode::Acceleration:
            angularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            angularVelocity_ += AngularVelocityChange(torque, world().physics().MassFrameOf(*this));
            break;
        case ForceMode::VelocityChange:
            angularVelocity_ += torque;
            break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(transform().TransformDirection(force), mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(transform().TransformDirection(torque), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    // AddForce and AddTorque would refuse anyway; returning here spares the mass lookup.
    if (isKinematic) return;
    AddForce(force, mode);
    // The lever arm starts at the centre of mass, not the transform's origin: 10 N along y applied
    // 2 m along x from it gives a torque of 20 about z.
    AddTorque(Cross(position - worldCenterOfMass(), force), mode);
}

Vector3 Rigidbody::AngularVelocityChange(const Vector3& angularImpulse,
                                         const MassFrame& frame) const {
    // Into the principal axes, divide by the moments, and back out.
    Quaternion axes = rotation() * frame.frame.rotation;
    // The conjugate inverts a unit quaternion, taking the world vector into the axes where inertia
    // is three separate moments.
    Vector3 local = glm::conjugate(axes) * angularImpulse;
    // An axis whose moment is not positive gets no spin instead of a division by zero; an impulse
    // of 6 on a moment of 3 gives 2 rad/s.
    for (int i = 0; i < 3; ++i)
        local[i] = frame.inertia[i] > 0.0f ? local[i] / frame.inertia[i] : 0.0f;
    return axes * local;
}

}  // namespace engine
