#pragma once

#include "engine/render/gl/GlApi.h"

#include "engine/math/Types.h"

namespace engine::gl {

// The sun's depth map. Each frame it is fitted round the part of the camera's view that lies
// within the shadow distance and near the ground (where shadows fall), which keeps its texels
// small; it moves in whole texels so shadow edges do not crawl as the camera moves.
class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // `lightForward` is the way the light shines; the view is described by the camera's pose,
    // vertical field of view (degrees), aspect and near plane.
    void Fit(const Vector3& lightForward, const Vector3& cameraPosition,
             const Quaternion& cameraRotation, float fieldOfView, float aspect, float nearPlane,
             float distance);

    const Matrix4x4& lightViewProjection() const { return lightViewProjection_; }
    // Whether something within this sphere can throw a shadow that shows: one that falls
    // within the shadow distance of the camera of the last Fit. Its shadow runs down the light
    // to the ground; casters whose shadows land only where shadows have faded are skipped.
    bool CastsWithinReach(const Vector3& center, float radius) const;
    // World to texture coordinates (0 to 1 on every axis).
    Matrix4x4 textureMatrix() const;
    // One texel in texture coordinates, and the larger side of one in metres.
    float texelSize() const { return 1.0f / static_cast<float>(size_); }
    float texelWorldSize() const { return texelWorldSize_; }

    // Binds the map as the render target, cleared.
    void BeginPass() const;
    void BindTexture(GLuint unit) const;

private:
    int size_;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    Matrix4x4 lightViewProjection_{1.0f};
    float texelWorldSize_ = 0.1f;
    Vector3 lightForward_{0, -1, 0};
    Vector3 cameraPosition_{0.0f};
    float distance_ = 0.0f;
};

}  // namespace engine::gl
