/*
 * Registers joints with the physics world and converts their two anchors between local and world
 * space. Without a connected body, connectedAnchor is already a world position.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/World.h"
#include "engine/scene/Transform.h"

namespace engine {

void Joint::Awake() {
    world().physics().Register(*this);
}
void Joint::OnDestroy() {
    world().physics().Unregister(*this);
}

Vector3 Joint::WorldAnchor() const {
    return transform().TransformPoint(anchor);
}

Vector3 Joint::ConnectedWorldAnchor() const {
    const Rigidbody* body = connectedBody.Get();
    return body ? body->transform().TransformPoint(connectedAnchor) : connectedAnchor;
}

void Joint::ConfigureConnectedAnchor() {
    if (!autoConfigureConnectedAnchor) return;
    Vector3 point = WorldAnchor();
    const Rigidbody* body = connectedBody.Get();
    // The inverse of ConnectedWorldAnchor, so both anchors coincide at the start. An unrotated,
    // unscaled body at x = 5 and an anchor at x = 6 give 1.
    connectedAnchor = body ? body->transform().InverseTransformPoint(point) : point;
}

}  // namespace engine
