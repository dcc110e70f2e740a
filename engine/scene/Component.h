#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ExactType.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Transform;

// A part attached to a game object (include GameObject.h to use the GetComponent family). The scene
// calls the lifecycle hooks below:
// - Awake: once, when the object is first active in the hierarchy. Inside Instantiate (or a scene
//   build) it runs after the whole template has been built and placed, so every object, component
//   and scene value of the template exists, and so does everything built earlier; components built
//   later do not. Peers should be found by type here and kept as Refs.
// - OnEnable: after Awake, and again on every activation of the object.
// - OnDisable: on every deactivation, and before destruction when the object was active.
// - OnDestroy: once, when a component that was awake is destroyed.
// An exception thrown out of a hook is caught at the hook's boundary and logged with the name of
// the object; the frame goes on.
class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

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

    std::string DebugName() const override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    ExactTypeNumber exactType_ = 0;  // given as the scene attaches it
    bool awoken_ = false;
    bool enableCalled_ = false;   // OnEnable has run and OnDisable has not since
    bool awaitingBuild_ = false;  // created inside a build that has not finished
};

}  // namespace engine
