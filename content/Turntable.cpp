/*
 * Turns every child by speed times frame time, so the rate holds at any frame rate.
 */
#include "content/Turntable.h"

#include "engine/scene/Transform.h"

namespace content {

void Turntable::Update() {
    // At 40 degrees per second, a 0.025 s frame gives 1 degree.
    const float degrees = degreesPerSecond * time().deltaTime();
    for (engine::Transform* child : transform().children())
        child->Rotate(engine::Vector3(0, 1, 0), degrees, engine::Space::Self);
}

}  // namespace content
