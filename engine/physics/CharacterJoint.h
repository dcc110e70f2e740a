#pragma once

#include <memory>

#include "engine/math/Types.h"
#include "engine/physics/Joint.h"

class btConeTwistConstraint;

namespace engine {

// A ball and socket with limits: the body may twist about `axis` (positive turning the right-hand
// way) between the low and high twist limits, and swing that axis away from where it started by up
// to swing1Limit about `swingAxis` and swing2Limit about the third axis (axis x swingAxis). Axes
// are in the local space of the joint's own object, limits in degrees. The anchors may change while
// it works (the connected anchor is picked up at every step).
class CharacterJoint final : public Joint {
public:
    Vector3 axis{1.0f, 0.0f, 0.0f};
    Vector3 swingAxis{0.0f, 1.0f, 0.0f};
    float lowTwistLimit = -20.0f;  // degrees
    float highTwistLimit = 70.0f;  // degrees
    float swing1Limit = 40.0f;     // degrees
    float swing2Limit = 40.0f;     // degrees

    CharacterJoint();
    ~CharacterJoint() override;

private:
    void Attach(JointLink& link) override;
    void BeforeStep(JointLink& link) override;
    void Detach(JointLink& link) override;

    // The joint's axes (x = axis, z = swingAxis) in world space, as the own body holds them.
    Quaternion WorldBasis() const;

    std::unique_ptr<btConeTwistConstraint> constraint_;
    // The joint's axes as they stood at the start, in the connected body's local space (or the
    // world's): the rest pose the limits are measured from.
    Quaternion connectedBasis_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
