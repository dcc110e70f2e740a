#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Types.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};     // from the other collider toward this one
    float separation = 0.0f;  // negative while the two overlap
};

// What OnCollisionEnter and OnCollisionExit tell a receiver about the other side of a contact.
// The other collider may have been destroyed since (its exit still arrives); it stays readable
// for the call, and a Ref to it reads null.
struct Collision {
    Collider& collider;
    Ref<Rigidbody> rigidbody;  // the other collider's body; null for a static collider
    // Where the two touch; at least one on an enter, none on an exit.
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity{0.0f};  // this side's velocity minus the other's, after the solver
    Vector3 impulse{0.0f};           // the solver's total push on this side in the step

    GameObject& gameObject() const { return collider.gameObject(); }
    Transform& transform() const { return collider.transform(); }
    // The tag of the other collider's own object.
    bool CompareTag(std::string_view tag) const { return collider.CompareTag(tag); }
};

}  // namespace engine
