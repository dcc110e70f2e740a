#pragma once

#include <vector>

#include "engine/math/Types.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Pose.h"

namespace engine {

// One solid collider of a body, placed in the unscaled frame of the body's transform.
struct BodyPart {
    Collider* collider = nullptr;
    ColliderShape shape;
    Pose pose;

    bool operator==(const BodyPart&) const = default;
};

// Where a body's mass sits, in the unscaled frame of its transform: the centre of mass with the
// principal axes of inertia, and the moments about those axes.
struct MassFrame {
    Pose frame;
    Vector3 inertia{0.0f};

    // The mass shared among the parts by volume; a body without volume gets the inertia of a
    // ball one unit across centred on its origin.
    static MassFrame Of(const std::vector<BodyPart>& parts, float mass);
};

}  // namespace engine
