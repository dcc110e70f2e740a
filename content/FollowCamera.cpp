/*
 * Moves its object to the main camera's position plus an offset, or leaves it without one.
 */
#include "content/FollowCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace content {

void FollowCamera::LateUpdate() {
    if (auto camera = engine::Camera::main(world())) {
        transform().SetPosition(camera->transform().position() + offset);
    }
}

}  // namespace content
