#pragma once

#include "engine/render/gl/GlApi.h"

#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/EffectBatch.h"
#include "engine/render/gl/FrameUniforms.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/GpuMesh.h"
#include "engine/render/gl/GpuTexture.h"
#include "engine/render/gl/MeshPass.h"
#include "engine/render/gl/RenderStats.h"
#include "engine/render/gl/SceneTarget.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/Sky.h"
#include "engine/render/gl/StillCasters.h"
#include "engine/render/gl/Water.h"

namespace engine {
class Camera;
class Light;
class World;
}  // namespace engine

namespace engine::gl {

// Draws a world as its main camera sees it, into whatever framebuffer is bound: the shadow map
// from the first enabled light (its still casters kept from frame to frame), opaque meshes, the
// water, the sky where nothing covers it, then transparent meshes, sprites, particles and trails
// farthest first.
//
// Construct it once an OpenGL 3.3 core (or OpenGL ES 3.0) context is current, and use it only
// while that context is; it owns no window. Each mesh and texture is sent to the GPU once and
// freed after the last renderer lets go of it. OpenGL errors are reported once each through the
// world's log. Render leaves the depth test, blending and face culling off for whoever draws
// next (the UI). The camera's screen conversions use world.screen(), so the host keeps that at
// the framebuffer's size. On a software renderer the world is drawn at a lower resolution and
// stretched over the frame (see SetResolutionScale).
class Renderer {
public:
    // Throws std::runtime_error when the context is too old or a shader does not build.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(World& world, int framebufferWidth, int framebufferHeight);
    // Draws what `camera` sees into a rectangle of the frame (pixels from the frame's bottom
    // left) over what is already there: a small stage in front of the UI, lit by its own
    // layers' light and settings, without sea, sky or shadows.
    void RenderView(World& world, const Camera& camera, int x, int y, int width, int height);
    // Where in the bound framebuffer the frame goes, from its bottom-left corner: a letterboxing
    // host draws into the middle and keeps the bars. Render draws and clears only there.
    void SetOrigin(int x, int y) {
        originX_ = x;
        originY_ = y;
    }
    // The share of the frame's width and height Render draws the world at, before stretching it
    // over the frame; 1 draws straight into the frame, or through a target of the frame's size
    // when the frame has no depth buffer (a host may leave it out: see SceneTarget). Clamped to
    // (0, 1]. The constructor picks it from the context: below 1 on a software renderer, 1 on a
    // GPU. RenderView ignores it.
    void SetResolutionScale(float scale);
    float resolutionScale() const { return resolutionScale_; }
    // The frame's pixels (from the origin) as RGBA8, rows from the bottom up.
    std::vector<std::uint8_t> ReadPixels(int width, int height) const;
    // The last frame's counts and CPU time.
    const RenderStats& stats() const { return stats_; }

private:
    // The frame's rectangle, scissored so that clears stay inside it.
    void UseFrameArea(int width, int height) const;

    int originX_ = 0;
    int originY_ = 0;
    float resolutionScale_ = 1.0f;
    // A transparent mesh or a piece of the effect batch, sorted by depth.
    struct TransparentItem {
        bool mesh;
        float depth;
        // The mesh's index among the frame's transparent meshes, or the effect piece's number.
        int index;
        // Position in the order found.
        int order = 0;
    };
    // One step of the transparent pass: a mesh, or a run of effect pieces drawn together.
    struct TransparentStep {
        bool mesh;
        int index;
    };

    // The part of the framebuffer a pass draws into; an overlay keeps the colours there.
    struct Viewport {
        int x = 0;
        int y = 0;
        int width = 1;
        int height = 1;
        bool overlay = false;
    };

    void BeginPass();
    void EndPass(World& world, GLint drawTarget, GLint readTarget);
    void DrawWorld(World& world, const Camera& camera, GLuint target, const Viewport& viewport);
    void CollectMeshes(World& world, const Camera& camera, const Matrix4x4& viewProjection,
                       bool castShadows);
    void CollectEffects(World& world, const Camera& camera);
    void FillFrameUniforms(const Camera& camera, const Matrix4x4& viewProjection,
                           const Light* light, bool shadows, const RenderEnvironment& environment,
                           float time);
    void DrawTransparent();
    void ReportErrors(World& world);

    // Checks the context before any other member touches OpenGL.
    struct RequiredContext {
        RequiredContext();
    };

    RequiredContext requiredContext_;
    MeshPass meshPass_;
    Water water_;
    Sky sky_;
    EffectBatch effects_;
    ShadowMap shadowMap_;
    GpuCache<Mesh, GpuMesh> meshes_;
    // Copies for flat-shaded materials, and the shapes drawn into the shadow map.
    GpuCache<Mesh, GpuMesh, GpuMesh::Kind::Faceted> facetedMeshes_;
    GpuCache<Mesh, GpuMesh, GpuMesh::Kind::Shape> shapes_;
    GpuCache<Texture, GpuTexture> textures_;
    GpuTexture white_;
    GpuTexture softDot_;
    GLuint frameUniformBuffer_ = 0;
    FrameUniforms frame_;
    RenderEnvironment defaultEnvironment_;
    SceneTarget sceneTarget_;
    // RenderView's stage when the frame has no depth buffer: made only if one is drawn so.
    SceneTarget viewTarget_;

    // The frame's draw lists; their storage is kept from frame to frame.
    std::vector<MeshDraw> opaque_;
    std::vector<MeshDraw> transparentMeshes_;
    std::vector<MeshDraw> casters_;
    std::vector<MeshDraw> stillCasterDraws_;
    StillCasters stillCasters_;
    std::vector<TransparentItem> transparent_;
    std::vector<TransparentStep> transparentSteps_;
    std::vector<Billboard> quads_;

    RenderStats stats_;
    // Frames Render has drawn, and whether the sky has been drawn once (see DrawWorld).
    int framesDrawn_ = 0;
    bool skyReady_ = false;
    // GL_SAMPLE_BUFFERS of the window's framebuffer; below 0 until asked.
    GLint windowSamples_ = -1;
    std::vector<GLenum> reportedErrors_;
    // Passes (two a second's frames at 60 fps, a frame and its UI's stage): see ReportErrors.
    static constexpr int kBrowserPassesPerErrorCheck = 120;
    int passesSinceErrorCheck_ = 0;
    bool reportedNoCamera_ = false;
};

}  // namespace engine::gl
