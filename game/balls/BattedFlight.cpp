/*
 * Turns a contact velocity into a batted one by clamping each axis, then fixing the length.
 */
#include "game/balls/BattedFlight.h"

#include <algorithm>

#include "engine/math/Vector.h"

namespace game {

engine::Vector3 BattedVelocity(const engine::Vector3& contactVelocity, const BattedFlight& flight,
                               float speedFactor) {
    const engine::Vector3 direction = engine::Normalized(contactVelocity);
    // Only x is normalized first: (30, 0, 40) gives 0.6, clamped to 0.4, and the whole becomes
    // (0.4, 0.1, 1).
    const engine::Vector3 shaped{
        std::clamp(direction.x, -flight.maxSideways, flight.maxSideways),
        std::clamp(contactVelocity.y, flight.minUp, flight.maxUp),
        std::clamp(contactVelocity.z, flight.minForward, flight.maxForward),
    };
    return engine::ClampMagnitude(shaped * 1000.0f, flight.speed) * speedFactor;
}

}  // namespace game
