#include "engine/physics/CharacterJoint.h"

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/JointLink.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Bullet twists about the frame's x axis and swings about its z (span 1) and y (span 2) axes.
void ApplyLimits(btConeTwistConstraint& constraint, float swing1, float swing2, float twistSpan) {
    constraint.setLimit(std::fabs(swing1) * kDeg2Rad, std::fabs(swing2) * kDeg2Rad,
                        std::fabs(twistSpan) * kDeg2Rad);
}

}  // namespace

CharacterJoint::CharacterJoint() = default;
CharacterJoint::~CharacterJoint() = default;

Quaternion CharacterJoint::WorldBasis() const {
    Vector3 x = Normalized(axis);
    if (x == Vector3(0.0f)) x = Vector3(1.0f, 0.0f, 0.0f);
    Vector3 z = Normalized(swingAxis - x * Dot(swingAxis, x));
    if (z == Vector3(0.0f)) {
        // A swing axis along the twist axis: any perpendicular will do.
        z = Normalized(Cross(x, std::fabs(x.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1)));
    }
    Vector3 y = Cross(z, x);
    return transform().rotation() * glm::quat_cast(glm::mat3(x, y, z));
}

void CharacterJoint::Attach(JointLink& link) {
    PhysicsBody* connected = link.connected;
    Quaternion basis = WorldBasis();
    connectedBasis_ =
        connected ? Inverse(connected->component().transform().rotation()) * basis : basis;
    btRigidBody& other = connected ? connected->body() : link.world;
    constraint_ = std::make_unique<btConeTwistConstraint>(
        link.own.body(), other, btTransform::getIdentity(), btTransform::getIdentity());
    BeforeStep(link);
    link.dynamics.addConstraint(constraint_.get());
}

void CharacterJoint::BeforeStep(JointLink& link) {
    // Bullet wants the twist range symmetric, so the own frame is turned back by the middle of
    // the range. Turning it about its own twist axis leaves the swing, which Bullet measures in
    // the connected frame, untouched.
    float twistSpan = 0.5f * (highTwistLimit - lowTwistLimit);
    Quaternion twistCentre = AngleAxis(-0.5f * (highTwistLimit + lowTwistLimit), Vector3(1, 0, 0));
    Pose ownFrame{WorldAnchor(), WorldBasis() * twistCentre};
    btTransform ownFromWorld = link.own.body().getCenterOfMassTransform().inverse();
    btTransform connectedFromWorld = btTransform::getIdentity();
    Quaternion rest = connectedBasis_;
    if (link.connected) {
        connectedFromWorld = link.connected->body().getCenterOfMassTransform().inverse();
        rest = link.connected->component().transform().rotation() * rest;
    }
    Pose connectedFrame{ConnectedWorldAnchor(), rest};
    constraint_->setFrames(ownFromWorld * ToBullet(ownFrame),
                           connectedFromWorld * ToBullet(connectedFrame));
    ApplyLimits(*constraint_, swing1Limit, swing2Limit, twistSpan);
}

void CharacterJoint::Detach(JointLink& link) {
    link.dynamics.removeConstraint(constraint_.get());
    constraint_.reset();
}

}  // namespace engine
