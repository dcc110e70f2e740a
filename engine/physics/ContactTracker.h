#pragma once

#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collision.h"

namespace engine {

class Collider;
class World;

// Turns Bullet's contact manifolds into enter and exit events: after each step it gathers the
// touching collider pairs, compares them with the previous step's and delivers the difference
// (the order is PhysicsWorld's).
class ContactTracker {
public:
    explicit ContactTracker(World& world) : world_(world) {}

    // After a step: the exits of destroyed colliders, then what ended and what began.
    void Update(btCollisionWorld& collisionWorld);
    // The collider leaves for good: its pairs end now and their exits wait for delivery.
    void Forget(Collider& collider);
    void DeliverExitsOfDestroyed();

private:
    enum class Kind { TriggerExit, CollisionExit, TriggerEnter, CollisionEnter };

    // A touching pair, the collider created first in front.
    struct Touch {
        Collider* first;
        Collider* second;
        const btPersistentManifold* manifold;
        bool trigger;
    };
    struct Event {
        Kind kind;
        Collider* first;
        Collider* second;
        // As the first collider sees them; the second sees them turned round.
        std::vector<ContactPoint> contacts;
        Vector3 impulse;
        Vector3 relativeVelocity;
    };
    struct DestroyedExit {
        Collider* survivor;
        Collider* destroyed;
        bool trigger;
    };

    void Gather(btCollisionWorld& collisionWorld);
    void Compare();
    Event MakeEvent(Kind kind, const Touch& touch) const;
    void Deliver(const Event& event);
    void Send(Kind kind, Collider& self, Collider& other, std::vector<ContactPoint> contacts,
              const Vector3& impulse, const Vector3& relativeVelocity);

    World& world_;
    std::vector<Touch> previous_;
    std::vector<Touch> current_;
    std::vector<Event> events_;
    std::vector<DestroyedExit> destroyedExits_;
    btManifoldArray manifolds_;
};

}  // namespace engine
