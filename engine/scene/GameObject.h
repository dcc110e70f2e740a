#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;

// A named node of the scene: a tag, a layer (0-31), an active flag, one Transform and the
// components it owns. The scene owns every game object; parenting goes through transforms.
class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *transform_; }
    Scene& scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }

    // Adds a component. On an active object outside a build, its Awake and OnEnable run at once.
    template <class T>
    T& AddComponent();

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent() const;

    // Live components in the order they were added (the transform first).
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The path from the root, "Level/Zone 1/Ship".
    std::string DebugName() const override;

private:
    friend class Scene;
    friend class Transform;

    GameObject() = default;
    Component& Attach(std::unique_ptr<Component> component);
    // The component as a T, or null. A final T is matched by its exact type, without a cast.
    template <class T>
    static T* Match(Component& component);
    // Calls visit(T*) on matches, parent before children, until it returns false.
    template <class T, class Visit>
    static bool VisitTree(const GameObject& root, bool includeInactive, Visit&& visit);

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
};

}  // namespace engine

#include "engine/scene/Transform.h"

namespace engine {

template <class T>
T& GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    return static_cast<T&>(Attach(std::make_unique<T>()));
}

template <class T>
T* GameObject::Match(Component& component) {
    if constexpr (std::is_final_v<T>) {
        return component.exactType_ == ExactTypeNumberOf<T>() ? static_cast<T*>(&component)
                                                              : nullptr;
    } else {
        return dynamic_cast<T*>(&component);
    }
}

template <class T>
Ref<T> GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (!component->alive()) continue;
        if (auto* match = Match<T>(*component)) return Ref<T>(match);
    }
    return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
    std::vector<Ref<T>> found;
    for (const auto& component : components_) {
        if (!component->alive()) continue;
        if (auto* match = Match<T>(*component)) found.emplace_back(match);
    }
    return found;
}

template <class T, class Visit>
bool GameObject::VisitTree(const GameObject& root, bool includeInactive, Visit&& visit) {
    if (!root.alive() || (!includeInactive && !root.activeInHierarchy())) return true;
    for (const auto& component : root.components_) {
        if (!component->alive()) continue;
        if (auto* match = Match<T>(*component)) {
            if (!visit(match)) return false;
        }
    }
    for (Transform* child : root.transform().children()) {
        if (!VisitTree<T>(child->gameObject(), includeInactive, visit)) return false;
    }
    return true;
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitTree<T>(*this, includeInactive, [&found](T* match) {
        found = match;
        return false;
    });
    return Ref<T>(found);
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Ref<T>> found;
    VisitTree<T>(*this, includeInactive, [&found](T* match) {
        found.emplace_back(match);
        return true;
    });
    return found;
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
    for (const Transform* node = transform_; node; node = node->parent()) {
        if (auto found = node->gameObject().GetComponent<T>()) return found;
    }
    return {};
}

template <class T>
Ref<T> Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
