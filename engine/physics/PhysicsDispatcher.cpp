/*
 * Decides which overlapping pairs go on to Bullet's narrow phase. The tests read the role behind
 * each object's user pointer, and Bullet's own check has the last word on pairs that pass them.
 */
#include "engine/physics/PhysicsDispatcher.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Assert.h"

namespace engine {

// PairOf(7, 3) and PairOf(3, 7) both give {3, 7}, so one search finds the pair in either order.
PhysicsDispatcher::BodyPair PhysicsDispatcher::PairOf(const Rigidbody& a, const Rigidbody& b) {
    std::uint64_t first = a.instanceId();
    std::uint64_t second = b.instanceId();
    return first < second ? BodyPair{first, second} : BodyPair{second, first};
}

const ObjectRole& PhysicsDispatcher::RoleOf(const btCollisionObject& object) {
    ENGINE_ASSERT(object.getUserPointer(), "a Bullet object without its role");
    return *static_cast<const ObjectRole*>(object.getUserPointer());
}

bool PhysicsDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    const ObjectRole& first = RoleOf(*a);
    const ObjectRole& second = RoleOf(*b);
    if (!first.body && !second.body) return false;
    // Equal pointers here mean one shared body, as two nulls have already returned.
    if (first.body == second.body) return false;
    if (!first.trigger && !second.trigger && !first.dynamic && !second.dynamic) return false;
    if (first.body && second.body &&
        std::binary_search(separated_.begin(), separated_.end(),
                           PairOf(*first.body, *second.body))) {
        return false;
    }
    return btCollisionDispatcher::needsCollision(a, b);
}

}  // namespace engine
