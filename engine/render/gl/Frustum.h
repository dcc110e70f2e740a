/*
 * Turns a matrix into planes once, then tests bounding spheres against them without touching the
 * matrix again.
 */
#pragma once

#include <array>

#include "engine/math/Types.h"

namespace engine::gl {

// The six planes of a view-projection matrix (clip depth from -1 to 1), for culling.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection) {
        // GLM indexes columns first, so a row is gathered across all four columns.
        auto row = [&](int i) {
            return Vector4(viewProjection[0][i], viewProjection[1][i], viewProjection[2][i],
                           viewProjection[3][i]);
        };
        for (int axis = 0; axis < 3; ++axis) {
            planes_[axis * 2] = row(3) + row(axis);
            planes_[axis * 2 + 1] = row(3) - row(axis);
        }
        // Unit normals make the plane equation a distance in world units, comparable with a
        // radius.
        for (Vector4& plane : planes_)
            plane /= glm::length(Vector3(plane));
    }

    bool IntersectsSphere(const Vector3& center, float radius) const {
        for (const Vector4& plane : planes_) {
            if (glm::dot(Vector3(plane), center) + plane.w < -radius) return false;
        }
        // A sphere just outside a corner can still pass, which costs a draw but loses nothing
        // visible.
        return true;
    }

private:
    std::array<Vector4, 6> planes_;
};

}  // namespace engine::gl
