#pragma once

#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

struct JointLink;

// The base of the joints: it ties the body on its own object to a connected body, or to the
// world. The joint works while both bodies are simulated; destroying it, or the body on its own
// object, removes it at once. Once it has held a connected body it stays off when that body is
// destroyed, rather than falling back to the world.
class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;   // null ties the joint to the world
    Vector3 anchor{0.0f};           // in the local space of the joint's own object
    Vector3 connectedAnchor{0.0f};  // in the connected body's local space, or the world's
    // Each time the joint starts, connectedAnchor is set to where the anchor is then.
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;  // whether the two bodies collide with each other

    void Awake() override;
    void OnDestroy() override;

protected:
    Joint() = default;
    Vector3 WorldAnchor() const;
    Vector3 ConnectedWorldAnchor() const;

private:
    friend class PhysicsWorld;

    void ConfigureConnectedAnchor();
    // Driven by the physics world while both bodies are simulated.
    virtual void Attach(JointLink&) {}
    virtual void BeforeStep(JointLink& link) = 0;
    virtual void Detach(JointLink&) {}
};

}  // namespace engine
