#pragma once

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Rigidbody;

// A collider's shape at its transform's scale, in world units, about the collider's centre and
// along its transform's axes.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vector3 halfExtents{0.0f};  // box, metres
    float radius = 0.0f;        // sphere, capsule, metres
    float height = 0.0f;        // capsule, end to end, metres
    int direction = 1;          // capsule axis: 0, 1, 2 = x, y, z

    bool operator==(const ColliderShape&) const = default;

    float Volume() const;
    // Principal moments of inertia about the centre, along the shape's own axes.
    Vector3 Inertia(float mass) const;
    // Half the shape's thinnest dimension.
    float SmallestExtent() const;
};

// The base of the box, sphere and capsule colliders. A collider belongs to the nearest body up
// its chain (its own object's, or an ancestor's); with no body anywhere up the chain it is
// static and follows its transform. Its size scales with the transform's lossyScale, and a
// change of size, scale, centre or placement is picked up at the next physics step.
//
// The colliders of one body collide as the body's own object's layer; a trigger or a static
// collider collides as its own object's layer. Materials combine by averaging the two sides;
// the colliders of one body share the material of its first collider.
class Collider : public Component {
public:
    bool enabled = true;
    // A trigger pushes nothing; it reports OnTriggerEnter/OnTriggerExit instead.
    bool isTrigger = false;
    Vector3 center{0.0f};     // in the transform's local (scaled) space
    float friction = 0.6f;    // friction coefficient, 0 for ice
    float bounciness = 0.0f;  // restitution, 0 (no bounce) to 1 (all the speed kept)

    Ref<Rigidbody> attachedRigidbody() const;
    // The shape at the transform's current lossyScale.
    virtual ColliderShape Shape() const = 0;

    void Awake() override;
    void OnDestroy() override;

protected:
    Collider() = default;
};

}  // namespace engine
