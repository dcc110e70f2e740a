/*
 * Applies a damped spring force to the joined bodies before a step, equal and opposite at the two
 * anchors. Without a connected body, only the joint's own body is pushed.
 */
#include "engine/physics/SpringJoint.h"

#include <algorithm>

#include "engine/math/Vector.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/JointLink.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

void SpringJoint::BeforeStep(JointLink& link) {
    Vector3 anchorPoint = WorldAnchor();
    Vector3 connectedPoint = ConnectedWorldAnchor();
    Vector3 offset = connectedPoint - anchorPoint;
    float distance = Magnitude(offset);
    float low = minDistance - tolerance;
    // A maxDistance below minDistance counts as minDistance, so the band cannot turn inside out.
    float high = std::max(minDistance, maxDistance) + tolerance;
    // Signed: with a band ending at 2.025, a distance of 3 gives 0.975, while being too close
    // gives a negative excess that pushes the anchors apart.
    float excess = distance > high ? distance - high : (distance < low ? distance - low : 0.0f);
    // Anchors that coincide give no direction to push along.
    if (excess == 0.0f || distance < kNormalizeEpsilon) return;
    Vector3 direction = offset / distance;

    btRigidBody& own = link.own.body();
    btVector3 ownArm = ToBullet(anchorPoint) - own.getCenterOfMassPosition();
    // Own motion counts negatively, so parting is positive along the direction when the anchors
    // separate.
    Vector3 parting = -FromBullet(own.getVelocityInLocalPoint(ownArm));
    btRigidBody* other = link.connected ? &link.connected->body() : nullptr;
    btVector3 otherArm(0.0f, 0.0f, 0.0f);
    if (other) {
        otherArm = ToBullet(connectedPoint) - other->getCenterOfMassPosition();
        parting += FromBullet(other->getVelocityInLocalPoint(otherArm));
    }
    Vector3 pull = direction * (spring * excess + damper * Dot(parting, direction));
    own.applyForce(ToBullet(pull), ownArm);
    if (other) other->applyForce(ToBullet(-pull), otherArm);
}

}  // namespace engine
