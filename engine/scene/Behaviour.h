#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/Routine.h"
#include "engine/runtime/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace engine {

class Collider;
struct Collision;

// A scripted component: per-frame and per-physics-step hooks, contact events and routines.
// What exists when:
// - at Awake (see Component): the object's own template, fully built and placed, and everything
//   built before it. Find peers here; do not rely on their Awake having run.
// - at Start: every object that was part of the same build or scene has had Awake and OnEnable.
//   Start runs once, before the first FixedUpdate or Update of the behaviour, whichever comes
//   first, and only while the behaviour is enabled and its object active.
// - at the first Update: every Start due in this frame has run.
// `enabled` gates Update, FixedUpdate and LateUpdate (and with them Start); it does not stop
// routines, contact events or the activation hooks. Deactivating the object stops its routines.
class Behaviour : public Component {
public:
    bool enabled = true;
    // Keeps its Update, LateUpdate and routines going while the world is paused (see World):
    // the UI that takes the taps, the pause screen itself. It sees a deltaTime of 0 then, and
    // times what it must with unscaledDeltaTime.
    bool runsWhilePaused = false;

    // The per-frame hooks do nothing here: the first call of one that a behaviour does not
    // override marks it, and the world calls it no more (an override never calls these).
    virtual void Start() {}
    virtual void Update() { idleHooks_ |= kUpdateHook; }
    virtual void FixedUpdate() { idleHooks_ |= kFixedUpdateHook; }
    virtual void LateUpdate() { idleHooks_ |= kLateUpdateHook; }
    // Contact events after each physics step; `collision` describes the other side.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Runs the routine's first step at once, up to its first wait. On an inactive object the
    // routine does not run; the handle comes back already ended and a warning is logged.
    RoutineHandle StartRoutine(Routine routine);
    // Stopping an ended or empty handle does nothing.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Shorthands for the world's services, as scripts use them all the time.
    Time& time() const { return world().time(); }
    Random& random() const { return world().random(); }
    Log& log() const { return world().log(); }
    Input& input() const { return world().input(); }

    GameObject& Instantiate(const Prefab& prefab, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr) const {
        return world().scene().Instantiate(prefab, position, rotation, parent);
    }
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr) const {
        return world().scene().Instantiate(prefab, parent);
    }
    void Destroy(Object& target, float seconds = 0.0f) const {
        world().scene().Destroy(target, seconds);
    }
    template <class T>
    Ref<T> FindObjectOfType() const {
        return world().scene().FindObjectOfType<T>();
    }
    template <class T>
    std::vector<Ref<T>> FindObjectsOfType() const {
        return world().scene().FindObjectsOfType<T>();
    }

private:
    friend class World;
    friend class Scene;
    friend class RoutineScheduler;
    enum HookBit : std::uint8_t { kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4 };

    bool started_ = false;
    std::uint8_t idleHooks_ = 0;  // the HookBits of hooks found to be the empty ones above
    std::vector<RoutineHandle> routines_;
};

}  // namespace engine
