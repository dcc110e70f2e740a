#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "engine/math/Types.h"
#include "engine/scene/Ref.h"

namespace engine {

class World;
class Rigidbody;
class Collider;
class Joint;
struct MassFrame;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;
};

// The world's rigid-body simulation, on Bullet. Components (Rigidbody, colliders, joints) keep
// their own scene values; each fixed step brings Bullet up to date with the scene, steps it,
// writes the moved bodies back to their transforms and delivers contact and trigger events.
//
// Events come from comparing the touching collider pairs of each step with the previous step's.
// Collision events need a dynamic body on one side, trigger events any body (kinematic counts).
// They are delivered in this order: exits of destroyed colliders, trigger exits, collision
// exits, trigger enters, collision enters; within each kind by the creation order of the pair's
// colliders. Each goes to every behaviour on the collider's own object and on its body's object.
// A collider that is disabled, deactivated or destroyed while touching gives its exit at the
// next step (a destroyed one at the end of the frame if no step comes first, while its memory
// still stands); a destroyed collider's own side receives nothing.
class PhysicsWorld {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);
    // Impacts slower than this (m/s along the contact) do not bounce, so bouncy bodies come to
    // rest. The default is Bullet's own, 0.2.
    float bounceThreshold() const;
    void SetBounceThreshold(float metresPerSecond);

    // Layers are 0-31; a game object's layer outside that range counts as the nearest end.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // The nearest solid (non-trigger) collider on the ray whose object's layer is in the mask,
    // as the scene stood at the last physics step. A zero direction hits nothing.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = kAllLayers);

    // One fixed step of `seconds`, with its contact and trigger events.
    void Step(float seconds);
    // Delivers the exits of colliders destroyed since the last step; the world calls it before
    // it frees destroyed objects at the end of each frame.
    void DeliverExitsOfDestroyed();

private:
    friend class Rigidbody;
    friend class Collider;
    friend class Joint;

    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Joint& joint);
    void Unregister(Joint& joint);
    // Where the body's mass sits now, from its colliders.
    MassFrame MassFrameOf(const Rigidbody& body) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
