/*
 * Scales the turn by frame time and applies it in world space, so even a tilted object spins about
 * the vertical at a steady rate.
 */
#include "content/Spin.h"

#include "engine/scene/Transform.h"

namespace content {

void Spin::Update() {
    transform().Rotate(engine::Vector3(0, 1, 0), degreesPerSecond * time().deltaTime(),
                       engine::Space::World);
}

}  // namespace content
