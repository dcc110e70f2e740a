#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class World;

enum class CameraClearFlags { Sky, SolidColor };

// A perspective camera looking down its transform's forward (+z), +x right and +y up on screen.
// Screen points are in pixels of world().screen() with the origin at the bottom left; viewport
// points run from (0, 0) at the bottom left to (1, 1) at the top right. In both, z is the
// distance in front of the camera along its forward. The transform's scale is ignored.
class Camera final : public Component {
public:
    bool enabled = true;
    // Vertical, in degrees; used within 1 to 179.
    float fieldOfView = 60.0f;
    // m from the camera along its forward; used at 0.01 or more, and the far plane beyond the
    // near one.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Sky;
    Color backgroundColor = ColorFromHex(0x314D79);
    // The layers the camera draws, one bit per layer. It is lit by the first enabled light and
    // the first render settings on those layers, so a small stage of its own (a showroom on
    // the UI) brings its own lighting whatever the level's weather.
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    // The first enabled camera on an active object tagged "MainCamera", else the first enabled
    // camera; null when there is none.
    static Ref<Camera> main(World& world);
    // The tag that makes a camera the main one.
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Screen width over height.
    float aspect() const;
    // World to camera space: left-handed, the camera at the origin looking down +z.
    Matrix4x4 worldToCameraMatrix() const;
    // Camera space to clip space for the screen's aspect (or the one given): left-handed, with
    // depth from -1 at the near plane to 1 at the far plane, so it feeds OpenGL as it is.
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 projectionMatrix(float aspect) const;

    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // Points behind the camera get a negative z (and mirrored x, y).
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // From the near plane through the point, away from the camera.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

private:
    // Half the view's width and height at one metre in front of the camera.
    Vector2 HalfExtentAtUnitDistance() const;
    float UsableFieldOfView() const;
    float UsableNearPlane() const;
};

}  // namespace engine
