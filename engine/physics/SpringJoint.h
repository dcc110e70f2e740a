#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Pulls the two anchors back together whenever their distance leaves
// [minDistance - tolerance, maxDistance + tolerance]; inside that band the bodies move freely.
// The force along the line between the anchors is spring x (the distance beyond the band)
// + damper x (the speed at which the anchors part).
class SpringJoint final : public Joint {
public:
    float spring = 10.0f;
    float damper = 0.2f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    float tolerance = 0.025f;

private:
    void BeforeStep(JointLink& link) override;
};

}  // namespace engine
