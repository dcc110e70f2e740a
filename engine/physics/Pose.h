#pragma once

#include "engine/math/Types.h"

namespace engine {

// A placement without scale: rotate, then translate.
struct Pose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};

    Vector3 operator*(const Vector3& point) const { return position + rotation * point; }
    // `local` given in this pose's frame, expressed in the frame this pose is given in.
    Pose operator*(const Pose& local) const {
        return {position + rotation * local.position, rotation * local.rotation};
    }
    Pose Inverse() const {
        Quaternion inverse = glm::conjugate(rotation);
        return {inverse * -position, inverse};
    }
    bool operator==(const Pose&) const = default;
};

}  // namespace engine
