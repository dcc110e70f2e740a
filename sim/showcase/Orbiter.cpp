/*
 * Adds up an angle from frame times and places the object on a level circle around its centre.
 */
#include "sim/showcase/Orbiter.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace sim {

void Orbiter::Update() {
    angle_ += degreesPerSecond * time().deltaTime();
    float radians = angle_ * engine::kDeg2Rad;
    // Height uses twice the angle, so it rises and falls twice a lap.
    transform().SetPosition(center + engine::Vector3(std::cos(radians) * radius,
                                                     std::sin(radians * 2.0f) * bob,
                                                     std::sin(radians) * radius));
}

}  // namespace sim
