#pragma once

#include "engine/math/Types.h"

namespace game {

// How a ball leaves the bat: mostly forward, slightly up, at most a little sideways, at one
// speed whatever the swing. The bounds are on the direction's sideways part and on the contact
// velocity's up and forward parts (m/s), before the speed is set.
struct BattedFlight {
    float speed = 60.0f;  // m/s
    float maxSideways = 0.4f;
    float minUp = 0.1f;
    float maxUp = 0.2f;
    float minForward = 0.75f;
    float maxForward = 1.0f;
};

// The velocity a ball leaves the bat with, from the velocity the contact left it with, scaled
// by `speedFactor`. The forward bound keeps the shaped vector long enough that the ball always
// leaves at `flight.speed` times the factor.
engine::Vector3 BattedVelocity(const engine::Vector3& contactVelocity, const BattedFlight& flight,
                               float speedFactor);

}  // namespace game
