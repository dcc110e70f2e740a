#pragma once

#include "engine/render/gl/GlApi.h"

#include "engine/math/Types.h"

namespace engine::gl {

// The sun's depth map. Each frame it is fitted round the part of the camera's view that lies
// within the shadow distance and near the ground (where shadows fall), which keeps its texels
// small; it moves in whole texels so shadow edges do not crawl as the camera moves.
//
// Casters that keep still (the island, its props) are drawn into a kept layer instead: the
// same texels and depths over a square a margin wider on every side, drawn again only when
// those casters change or the map moves past the margin. Each frame's map starts as a copy of
// the part of the kept layer it covers, and only the moving casters are drawn over it.
class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // `lightForward` is the way the light shines; the view is described by the camera's pose,
    // vertical field of view (degrees), aspect and near plane. The depth range is kept while
    // it holds the view's, so that the kept layer's depths stay comparable.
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
    // The larger side of one texel in metres.
    float texelWorldSize() const { return texelWorldSize_; }

    // Lines the kept layer up with the last Fit when it no longer covers it (another light,
    // texel size or depth range, or the map past the margin); returns whether it moved, and so
    // must be drawn again. keptViewProjection is the layer's, for culling and drawing.
    bool AlignKeptLayer();
    const Matrix4x4& keptViewProjection() const { return keptViewProjection_; }
    // Binds the kept layer as the render target, cleared, for the still casters.
    void BeginKeptLayer();
    // Binds the map as the render target, holding the kept layer's depths where it lies.
    void BeginPass() const;
    void BindTexture(GLuint unit) const;

    // Texels the kept layer reaches past the map on every side: the map can follow the camera
    // this far (a few metres at the game's shadow distance) before the layer is drawn again.
    static constexpr int kKeptMargin = 64;

private:
    struct Layer {
        GLuint texture = 0;
        GLuint framebuffer = 0;
    };
    static Layer MakeLayer(int size);
    static void FreeLayer(Layer& layer);

    int size_;
    Layer map_;
    Layer kept_;
    Matrix4x4 view_{1.0f};
    Matrix4x4 lightViewProjection_{1.0f};
    // The map's corner in whole texels of light space, its sides (metres) and depth range.
    int cornerX_ = 0;
    int cornerY_ = 0;
    Vector2 extent_{1.0f};
    float near_ = 0.0f;
    float far_ = 0.0f;
    // What the kept layer was drawn for; its corner lies kKeptMargin texels below the map's.
    bool keptAligned_ = false;
    Vector3 keptLight_{0.0f};
    Vector2 keptExtent_{0.0f};
    float keptNear_ = 0.0f;
    float keptFar_ = 0.0f;
    int keptX_ = 0;
    int keptY_ = 0;
    Matrix4x4 keptViewProjection_{1.0f};
    float texelWorldSize_ = 0.1f;
    Vector3 lightForward_{0, -1, 0};
    Vector3 cameraPosition_{0.0f};
    float distance_ = 0.0f;
};

}  // namespace engine::gl
