/*
 * Sets the local pose outright from the clock each frame, so no error builds up, but anything else
 * written to that position or rotation is lost.
 */
#include "content/Sway.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Transform.h"

namespace content {

void Sway::Update() {
    // Phase counts in whole rolls: 0.5 puts a ship half a period ahead.
    float angle = 2.0f * engine::kPi * (time().time() / period + phase);
    transform().SetLocalRotation(engine::Euler(pitchDegrees * std::sin(angle * 0.7f + 1.0f), 0.0f,
                                               rollDegrees * std::sin(angle)));
    transform().SetLocalPosition(engine::Vector3(0.0f, heave * std::sin(angle * 1.3f), 0.0f));
}

}  // namespace content
