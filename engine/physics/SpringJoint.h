#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Pulls the two anchors back together whenever their distance leaves
// [minDistance - tolerance, maxDistance + tolerance]; inside that band the bodies move freely.
// The force along the line between the anchors is spring x (the distance beyond the band)
// + damper x (the speed at which the anchors part).
class SpringJoint final : public Joint {
public:
    float spring = 10.0f;      // newtons per metre beyond the band
    float damper = 0.2f;       // newtons per metre per second of parting speed
    float minDistance = 0.0f;  // metres
    float maxDistance = 0.0f;  // metres
    float tolerance = 0.025f;  // metres either side of the band before the spring acts

private:
    void BeforeStep(JointLink& link) override;
};

}  // namespace engine
