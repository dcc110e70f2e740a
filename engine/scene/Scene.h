#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

namespace engine {

class Behaviour;
class World;

// Owns every game object of a world and runs their lifecycle: creation, templates, activation,
// destruction (at once for game logic, memory at the end of the frame) and finding.
class Scene {
public:
    explicit Scene(World& world) : world_(world) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Builds the template, places it at a world pose under `parent`, then wakes it up.
    GameObject& Instantiate(const Prefab& prefab, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    // Builds the template under `parent`, keeping the template's own local pose.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Runs `build` as one batch: Awake and OnEnable of everything it creates run after it returns.
    void Build(const std::function<void()>& build);

    // A game object (with its children) or a component. Game logic stops seeing it at once.
    void Destroy(Object& target);
    // The same after `seconds` of game time.
    void Destroy(Object& target, float seconds);
    void DestroyAll();

    // First active game object with this name, in creation order.
    Ref<GameObject> Find(std::string_view name) const;
    std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag) const;
    // Components on active objects, in creation order.
    template <class T>
    Ref<T> FindObjectOfType() const;
    template <class T>
    std::vector<Ref<T>> FindObjectsOfType() const;
    // Calls visit(T&) on the components FindObjectsOfType finds, in the same order, until it
    // returns false; nothing is copied, so per-frame lookups stay cheap. `visit` may create
    // objects (they are visited too) but must not destroy any.
    template <class T, class Visit>
    void VisitObjectsOfType(Visit&& visit) const;

    std::size_t objectCount() const { return objects_.size(); }

    // Engine side.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    void ActiveChanged(GameObject& object) { RefreshActive(object); }
    void HierarchyChanged(GameObject& object) { RefreshActive(object); }
    void ProcessDelayedDestroys();
    // Frees what was destroyed; the end of the frame.
    void CollectGarbage();
    // Behaviours whose Start is due now (enabled, active and awake), in creation order.
    std::vector<Behaviour*> TakeDueStarts();

private:
    friend class GameObject;

    Component& Attach(GameObject& object, std::unique_ptr<Component> component);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void RefreshActive(GameObject& root);
    void DestroyObject(GameObject& object);
    void DestroyComponent(Component& component);
    static void CollectTree(GameObject& root, std::vector<GameObject*>& out);
    static std::vector<Component*> Snapshot(const GameObject& object);

    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };

    World& world_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    // The same components by their exact type, so a final type is found without a cast.
    std::unordered_map<std::type_index, std::vector<Component*>> componentsByType_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> startPending_;
    std::vector<std::unique_ptr<Component>> destroyedComponents_;
    std::vector<Component*> buildPending_;
    std::vector<DelayedDestroy> delayed_;
    std::uint64_t nextInstanceId_ = 1;
    int buildDepth_ = 0;
    bool garbage_ = false;
};

template <class T, class Visit>
void Scene::VisitObjectsOfType(Visit&& visit) const {
    auto live = [](const Component* component) {
        return component->alive() && component->gameObject().activeInHierarchy();
    };
    // Indexes, not iterators: a visit may add components.
    if constexpr (std::is_final_v<T>) {
        auto found = componentsByType_.find(std::type_index(typeid(T)));
        if (found == componentsByType_.end()) return;
        const std::vector<Component*>& ofType = found->second;
        for (std::size_t i = 0; i < ofType.size(); ++i) {
            if (live(ofType[i]) && !visit(static_cast<T&>(*ofType[i]))) return;
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (!live(components_[i])) continue;
            if (auto* match = dynamic_cast<T*>(components_[i]); match && !visit(*match)) return;
        }
    }
}

template <class T>
Ref<T> Scene::FindObjectOfType() const {
    Ref<T> first;
    VisitObjectsOfType<T>([&first](T& match) {
        first = Ref<T>(&match);
        return false;
    });
    return first;
}

template <class T>
std::vector<Ref<T>> Scene::FindObjectsOfType() const {
    std::vector<Ref<T>> found;
    VisitObjectsOfType<T>([&found](T& match) {
        found.emplace_back(&match);
        return true;
    });
    return found;
}

}  // namespace engine
