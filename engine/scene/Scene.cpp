/*
 * Runs game objects and components from creation to freeing. Attach registers a component and
 * either wakes it through Activate or, inside Build, queues it until the outermost build ends. A
 * changed active flag or parent arrives at RefreshActive, which settles the flags of the subtree
 * before it runs hooks. Destruction has two steps: Destroy runs the teardown hooks and clears the
 * life records, and CollectGarbage later frees the memory, so raw pointers held across a hook stay
 * valid until then.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/runtime/Assert.h"
#include "engine/runtime/World.h"
#include "engine/scene/Behaviour.h"

namespace engine {

Scene::~Scene() {
    DestroyAll();
    CollectGarbage();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject& object = *owned;
    object.name = std::move(name);
    object.world_ = &world_;
    object.instanceId_ = nextInstanceId_++;
    objects_.push_back(std::move(owned));
    object.transform_ = &static_cast<Transform&>(Attach(object, std::make_unique<Transform>()));
    if (parent) object.transform_->SetParent(parent, false);
    return object;
}

GameObject& Scene::Instantiate(const Prefab& prefab, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    GameObject* root = nullptr;
    // This outer batch keeps the inner Instantiate from waking anything. Outside other builds the
    // depth goes 1, 2, back to 1, and the hooks run only after the pose is set and it reaches 0.
    Build([&] {
        root = &Instantiate(prefab, parent);
        root->transform().SetPositionAndRotation(position, rotation);
    });
    return *root;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) throw std::invalid_argument("Instantiate of an empty template");
    GameObject* root = nullptr;
    Build([&] {
        root = &prefab.build_(world_);
        if (parent) root->transform().SetParent(parent, false);
    });
    return *root;
}

void Scene::Build(const std::function<void()>& build) {
    ++buildDepth_;
    struct Finish {
        Scene& scene;
        // A destructor, so the depth is restored and the pending components are woken even when
        // build throws.
        ~Finish() {
            ENGINE_ASSERT(scene.buildDepth_ > 0, "a scene build finished that never began");
            if (--scene.buildDepth_ > 0) return;
            // Taken out first, because a hook may start a build of its own and fill buildPending_
            // again.
            std::vector<Component*> pending = std::move(scene.buildPending_);
            scene.buildPending_.clear();
            // All marks go before the first hook runs; otherwise an Awake that activates another
            // object of the batch would find its components still held back.
            for (Component* component : pending)
                component->awaitingBuild_ = false;
            for (Component* component : pending)
                scene.Activate(*component);
        }
    } finish{*this};
    build();
}

Component& Scene::Attach(GameObject& object, std::unique_ptr<Component> owned) {
    ENGINE_ASSERT(object.world_ == &world_, "a component attached to another world's object");
    Component& component = *owned;
    component.world_ = &world_;
    component.gameObject_ = &object;
    component.instanceId_ = nextInstanceId_++;
    component.exactType_ = ExactTypeNumberOf(typeid(component));
    object.components_.push_back(std::move(owned));
    components_.push_back(&component);
    componentsByType_[std::type_index(typeid(component))].push_back(&component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviours_.push_back(behaviour);
        startPending_.push_back(behaviour);
    }
    if (buildDepth_ > 0) {
        component.awaitingBuild_ = true;
        buildPending_.push_back(&component);
    } else {
        Activate(component);
    }
    return component;
}

void Scene::Activate(Component& component) {
    if (!component.alive() || component.destroying_ || component.awaitingBuild_) return;
    GameObject& object = component.gameObject();
    if (!object.activeInHierarchy()) return;
    if (!component.awoken_) {
        // Set before the call, so a hook that toggles its object and comes back here does not run
        // Awake twice.
        component.awoken_ = true;
        world_.Guard(component, "Awake", [&] { component.Awake(); });
        // Awake may have destroyed the component or switched its object off; OnEnable then waits
        // for a later activation.
        if (!component.alive() || !object.activeInHierarchy()) return;
    }
    if (!component.enableCalled_) {
        ENGINE_ASSERT(component.awoken_, "OnEnable before Awake");
        component.enableCalled_ = true;
        world_.Guard(component, "OnEnable", [&] { component.OnEnable(); });
    }
}

// OnDisable runs only to pair an earlier OnEnable, while routines are stopped either way.
// Components being destroyed pass through here too, as they stay alive until their hooks are done.
void Scene::Deactivate(Component& component) {
    if (!component.alive()) return;
    if (component.enableCalled_) {
        component.enableCalled_ = false;
        world_.Guard(component, "OnDisable", [&] { component.OnDisable(); });
    }
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) behaviour->StopAllRoutines();
}

// Hooks may add or remove components while the caller iterates, so it walks a copy. The pointers
// hold because destroyed components are kept until CollectGarbage.
std::vector<Component*> Scene::Snapshot(const GameObject& object) {
    std::vector<Component*> components;
    components.reserve(object.components_.size());
    for (const auto& component : object.components_)
        components.push_back(component.get());
    return components;
}

void Scene::CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children())
        CollectTree(child->gameObject(), out);
}

void Scene::RefreshActive(GameObject& root) {
    // Work out the new flags of the whole subtree first, then run the hooks, so a hook that
    // looks around sees the final state.
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    std::vector<GameObject*> activated;
    std::vector<GameObject*> deactivated;
    for (GameObject* object : tree) {
        Transform* parent = object->transform().parent();
        // CollectTree lists parents before children, so a parent inside this tree already has its
        // new flag. Switching off a root makes a child with activeSelf_ true inactive; a child
        // that was off itself does not change and gets no hooks.
        bool active = object->activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
        if (active == object->activeInHierarchy_) continue;
        object->activeInHierarchy_ = active;
        (active ? activated : deactivated).push_back(object);
    }
    for (GameObject* object : deactivated) {
        for (Component* component : Snapshot(*object))
            Deactivate(*component);
    }
    for (GameObject* object : activated) {
        for (Component* component : Snapshot(*object))
            Activate(*component);
    }
}

void Scene::Destroy(Object& target) {
    if (!target.alive() || target.destroying_) return;
    if (auto* object = dynamic_cast<GameObject*>(&target)) {
        DestroyObject(*object);
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        DestroyComponent(*component);
    }
}

void Scene::Destroy(Object& target, float seconds) {
    if (seconds <= 0.0f) {
        Destroy(target);
        return;
    }
    // Game time 10 and a delay of 2.5 give a due time of 12.5. The Ref lets the entry lapse if the
    // target goes earlier.
    delayed_.push_back({Ref<Object>(target), world_.time().timeAsDouble() + seconds});
}

// Works in passes over the whole tree: the OnDisable pass ends before the first OnDestroy, and the
// life records are cleared last, so hooks can still reach the rest of the tree through Refs.
void Scene::DestroyObject(GameObject& root) {
    root.transform().DetachFromParent();
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* object : tree)
        object->destroying_ = true;
    for (GameObject* object : tree) {
        for (Component* component : Snapshot(*object)) {
            component->destroying_ = true;
            Deactivate(*component);
        }
    }
    for (GameObject* object : tree) {
        for (Component* component : Snapshot(*object)) {
            if (component->awoken_) {
                world_.Guard(*component, "OnDestroy", [&] { component->OnDestroy(); });
            }
        }
    }
    for (GameObject* object : tree) {
        object->activeInHierarchy_ = false;
        object->life_->target = nullptr;
        for (const auto& component : object->components_)
            component->life_->target = nullptr;
    }
    garbage_ = true;
}

void Scene::DestroyComponent(Component& component) {
    // Hierarchy walks need a transform on every object, so it goes only together with its object.
    if (&component == component.gameObject_->transform_) {
        world_.log().Error("a transform cannot be destroyed on its own: " + component.DebugName());
        return;
    }
    component.destroying_ = true;
    Deactivate(component);
    if (component.awoken_) world_.Guard(component, "OnDestroy", [&] { component.OnDestroy(); });
    component.life_->target = nullptr;
    auto& owned = component.gameObject_->components_;
    auto found = std::find_if(owned.begin(), owned.end(),
                              [&](const auto& entry) { return entry.get() == &component; });
    if (found != owned.end()) {
        // Moved, not freed: a method of this very component may be running further up the stack.
        destroyedComponents_.push_back(std::move(*found));
        owned.erase(found);
    }
    garbage_ = true;
}

void Scene::DestroyAll() {
    // An index loop, since teardown hooks may create objects and grow the list; those are reached
    // too. Children go with their roots.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        if (object.alive() && !object.transform().parent()) Destroy(object);
    }
    delayed_.clear();
}

void Scene::ProcessDelayedDestroys() {
    if (delayed_.empty()) return;
    double now = world_.time().timeAsDouble();
    std::vector<Ref<Object>> due;
    std::erase_if(delayed_, [&](const DelayedDestroy& entry) {
        if (entry.due > now && entry.target) return false;
        if (entry.target) due.push_back(entry.target);
        return true;
    });
    // Destroying waits until the sweep is over, because a hook may schedule another delayed
    // destroy and change delayed_. Each target is tested again, as an earlier one may have taken
    // it along, for instance as its child.
    for (auto& target : due) {
        if (target) Destroy(*target);
    }
}

Ref<GameObject> Scene::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->alive() && object->activeInHierarchy() && object->name == name) {
            return Ref<GameObject>(object.get());
        }
    }
    return {};
}

std::vector<Ref<GameObject>> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<Ref<GameObject>> found;
    for (const auto& object : objects_) {
        if (object->alive() && object->activeInHierarchy() && object->tag == tag) {
            found.emplace_back(object.get());
        }
    }
    return found;
}

// A waiting behaviour is dropped if dead, kept while it is disabled or its OnEnable is not in
// effect, and otherwise handed out and removed, so its Start comes up once.
std::vector<Behaviour*> Scene::TakeDueStarts() {
    std::vector<Behaviour*> due;
    std::erase_if(startPending_, [&](Behaviour* behaviour) {
        if (!behaviour->alive()) return true;
        if (!behaviour->enableCalled_ || !behaviour->enabled) return false;
        ENGINE_ASSERT(behaviour->awoken_, "Start due before Awake");
        due.push_back(behaviour);
        return true;
    });
    return due;
}

void Scene::CollectGarbage() {
    if (!garbage_) return;
    garbage_ = false;
    // The raw pointer lists are purged while the dead components still exist, because this test
    // reads them; only then are the owners released.
    auto dead = [](const Component* component) { return !component->alive(); };
    std::erase_if(components_, dead);
    for (auto& [type, ofType] : componentsByType_)
        std::erase_if(ofType, dead);
    std::erase_if(behaviours_, dead);
    std::erase_if(startPending_, dead);
    std::erase_if(buildPending_, dead);
    destroyedComponents_.clear();
    std::erase_if(objects_, [](const auto& object) { return !object->alive(); });
    // What is left must not point into what was just freed.
    for (const Component* component : components_) {
        ENGINE_ASSERT(component->gameObject_->alive(), "a live component on a freed object");
    }
}

}  // namespace engine
