/*
 * Converts between world, viewport and screen space, and builds the matrices for drawing. Viewport
 * space is the hub: screen points are scaled into it first, and rays are built from it. The point
 * conversions work from the transform and the half extents rather than the matrices, so both
 * routes must share the same field of view and aspect to agree with the picture.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Keeps points on the camera's own plane finite.
constexpr float kMinimumDepth = 1e-6f;
}  // namespace

Ref<Camera> Camera::main(World& world) {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    world.scene().VisitObjectsOfType<Camera>([&](Camera& camera) {
        if (!camera.enabled) return true;
        if (camera.CompareTag(kMainCameraTag)) {
            tagged = &camera;
            // Returning false ends the visit: a tagged camera wins even when an untagged one was
            // met earlier.
            return false;
        }
        if (!first) first = &camera;
        return true;
    });
    return Ref<Camera>(tagged ? tagged : first);
}

float Camera::aspect() const {
    const Screen& screen = world().screen();
    return static_cast<float>(screen.width()) / static_cast<float>(screen.height());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Built from position and rotation alone; a scale here would make the drawn view disagree with
    // the point conversions.
    Matrix4x4 cameraToWorld = glm::translate(Matrix4x4(1.0f), transform().position()) *
                              glm::mat4_cast(transform().rotation());
    return glm::inverse(cameraToWorld);
}

Matrix4x4 Camera::projectionMatrix() const {
    return projectionMatrix(aspect());
}

float Camera::UsableFieldOfView() const {
    return Clamp(fieldOfView, 1.0f, 179.0f);
}

float Camera::UsableNearPlane() const {
    return std::max(nearClipPlane, 0.01f);
}

Matrix4x4 Camera::projectionMatrix(float aspect) const {
    float nearPlane = UsableNearPlane();
    // The far plane is held past the near one, since equal planes would divide by zero: near 0.3
    // and far 0.1 give a far plane of 0.31.
    return glm::perspectiveLH_NO(UsableFieldOfView() * kDeg2Rad, std::max(aspect, 1e-4f), nearPlane,
                                 std::max(farClipPlane, nearPlane + 0.01f));
}

Vector2 Camera::HalfExtentAtUnitDistance() const {
    // At 60 degrees the half height is tan(30°), about 0.577; an aspect of 0.5 makes the half
    // width about 0.289.
    float halfHeight = std::tan(UsableFieldOfView() * 0.5f * kDeg2Rad);
    return Vector2(halfHeight * aspect(), halfHeight);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Screen& size = world().screen();
    return Vector3(screen.x / size.width(), screen.y / size.height(), screen.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Screen& size = world().screen();
    return Vector3(viewport.x * size.width(), viewport.y * size.height(), viewport.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    Vector2 half = HalfExtentAtUnitDistance();
    // Viewport 0 to 1 becomes -1 to 1 about the view's centre, then widens with distance: x 0.75
    // at z 10 lies 0.5 * half.x * 10 to the right. At z 0 every point lands on the camera itself.
    Vector3 local((viewport.x * 2.0f - 1.0f) * half.x * viewport.z,
                  (viewport.y * 2.0f - 1.0f) * half.y * viewport.z, viewport.z);
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 local = Inverse(transform().rotation()) * (world - transform().position());
    // copysign keeps the side of the camera the point is on. Only the divisor is adjusted; the z
    // returned is the true distance.
    float depth =
        std::fabs(local.z) < kMinimumDepth ? std::copysign(kMinimumDepth, local.z) : local.z;
    Vector2 half = HalfExtentAtUnitDistance();
    return Vector3(local.x / (depth * half.x) * 0.5f + 0.5f,
                   local.y / (depth * half.y) * 0.5f + 0.5f, local.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // The near plane is at least 0.01 away, so the direction normalized below has a length.
    Vector3 onNearPlane = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, UsableNearPlane()));
    return Ray{onNearPlane, Normalized(onNearPlane - transform().position())};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
