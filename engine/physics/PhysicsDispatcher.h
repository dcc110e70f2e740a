#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {

class Rigidbody;

// How a Bullet object takes part in contacts; every object's user pointer points at one.
struct ObjectRole {
    Rigidbody* body = nullptr;  // the body it belongs to; null for a static collider
    bool trigger = false;
    bool dynamic = false;  // it belongs to a body that is not kinematic

    bool operator==(const ObjectRole&) const = default;
};

// A Bullet object's broadphase filter: its layer's bit and the layers it collides with.
struct CollisionFilter {
    int group = 0;
    int mask = 0;

    bool operator==(const CollisionFilter&) const = default;
};

// Decides which pairs of objects Bullet looks at closely: a pair needs a body on one side and
// must not be two parts of one body; a pair of solid colliders needs a dynamic body; bodies that
// a joint keeps apart never touch. Layers are left to the broadphase filters.
class PhysicsDispatcher final : public btCollisionDispatcher {
public:
    // Two bodies by instance id, the lower first.
    using BodyPair = std::pair<std::uint64_t, std::uint64_t>;

    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

    // Bodies that must not touch each other, sorted.
    const std::vector<BodyPair>& separatedBodies() const { return separated_; }
    void SetSeparatedBodies(std::vector<BodyPair> pairs) { separated_ = std::move(pairs); }
    static BodyPair PairOf(const Rigidbody& a, const Rigidbody& b);

    static const ObjectRole& RoleOf(const btCollisionObject& object);

private:
    std::vector<BodyPair> separated_;
};

}  // namespace engine
