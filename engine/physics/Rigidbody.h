#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {

struct MassFrame;

enum class ForceMode {
    Force,           // newtons, spread over the next step
    Acceleration,    // metres per second squared over the next step, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

enum class CollisionDetectionMode { Discrete, Continuous };

// Motion the simulation may not give the body, along or about the world axes.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) |
                                             static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) &
                                             static_cast<std::uint32_t>(b));
}

// A body the simulation moves. The scene values below are read at every physics step, so they
// may change at any time. Its colliders are those on its own object and on children that have no
// body of their own; its centre of mass and inertia come from them, weighted by volume.
// Writing its transform teleports it and keeps its velocity. A kinematic body follows its
// transform (or MovePosition/MoveRotation) and pushes dynamic bodies out of its way; when it
// turns dynamic again it starts at rest, unless it was given a velocity since the last step.
class Rigidbody final : public Component {
public:
    // Lighter masses count as this, so the simulation never divides by zero.
    static constexpr float kMinimumMass = 1e-7f;  // kilograms

    float mass = 1.0f;  // kilograms
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0.0f;          // each step the velocity is multiplied by 1 / (1 + drag * dt)
    float angularDrag = 0.05f;  // as drag, for the angular velocity
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    float maxAngularVelocity = 7.0f;  // radians per second, enforced after every step

    Vector3 velocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity) { velocity_ = velocity; }
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vector3& velocity) { angularVelocity_ = velocity; }

    // Kinematic bodies take no forces.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);

    // Where the body goes in the next step: a kinematic body travels there, pushing what is in
    // its way, and its transform is set after the step; a dynamic body is placed there.
    void MovePosition(const Vector3& position) { movePosition_ = position; }
    void MoveRotation(const Quaternion& rotation) { moveRotation_ = rotation; }

    // The body's pose is its transform's world pose.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const;

    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsBody;

    // The change of angular velocity an angular impulse gives, through the world inertia.
    Vector3 AngularVelocityChange(const Vector3& angularImpulse, const MassFrame& frame) const;

    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
    // Spread over the next step, then cleared.
    Vector3 force_{0.0f};
    Vector3 torque_{0.0f};
    Vector3 acceleration_{0.0f};
    Vector3 angularAcceleration_{0.0f};
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;
};

}  // namespace engine
