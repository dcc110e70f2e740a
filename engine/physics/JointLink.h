#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class PhysicsBody;

// What a joint works with while both its bodies are simulated.
struct JointLink {
    PhysicsBody& own;
    PhysicsBody* connected;  // null when the joint is tied to the world
    btDiscreteDynamicsWorld& dynamics;
    btRigidBody& world;  // a fixed body that stands for the world
};

}  // namespace engine
