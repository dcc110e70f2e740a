/*
 * Sets local y from a sine of the clock and holds local x and z at zero; with the defaults, 0.4 s
 * gives the 0.15 peak.
 */
#include "content/Bob.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace content {

void Bob::Update() {
    const float angle = 2.0f * engine::kPi * time().time() / period;
    transform().SetLocalPosition(engine::Vector3(0.0f, height * std::sin(angle), 0.0f));
}

}  // namespace content
