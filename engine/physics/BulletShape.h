#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"

// Bullet shapes stand for colliders: each points back at its collider, so contacts and ray hits
// can name the collider they met.
namespace engine {

std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape, Collider& collider);

// The collider behind an object's shape, or behind child `childIndex` of a compound shape;
// null once that collider has left the simulation.
Collider* ColliderOf(const btCollisionObject& object, int childIndex);

}  // namespace engine
