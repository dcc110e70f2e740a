/*
 * Forwards activation and component attachment to the scene, which runs the lifecycle hooks, and
 * builds the object's path for log lines by walking up the transforms.
 */
#include "engine/scene/GameObject.h"

#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"

namespace engine {

Scene& GameObject::scene() const {
    return world().scene();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !alive()) return;
    // Stored first, because the scene works out activeInHierarchy from this flag.
    activeSelf_ = active;
    scene().ActiveChanged(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    return scene().Attach(*this, std::move(component));
}

std::string GameObject::DebugName() const {
    std::string path = name;
    for (const Transform* node = transform_ ? transform_->parent() : nullptr; node;
         node = node->parent()) {
        path = node->gameObject().name + "/" + path;
    }
    return path;
}

}  // namespace engine
