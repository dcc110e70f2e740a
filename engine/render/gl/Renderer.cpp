#include "engine/render/gl/Renderer.h"

// Sections, in order:
//   helpers: the shadow map's size, the sea's reach, a software renderer's share of the frame
//   set-up: the context the renderer needs, the resolution scale
//   a pass: the GL state each pass starts from and leaves behind
//   the frame: the world over the frame, and a stage on the UI (RenderView)
//   drawing the world: its passes in order, and the uniforms they share
//   collecting what is drawn: meshes, then effects
//   the transparent pass
//   read-back and errors

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/Frustum.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"

namespace engine::gl {

// ---- Helpers ----

namespace {

// Fitted round the shadow distance and filtered over 2 x 2 texels, this many still gives soft,
// steady edges, and a phone's (or a software renderer's) fill rate can afford to fill it.
constexpr int kShadowMapSize = 512;
// How far the sea reaches at most, and how far ahead of the camera its fine cells lie.
constexpr float kWaterReach = 600.0f;
constexpr float kWaterFocusAhead = 15.0f;
// The share of the frame's width and height (a fraction; its square of the pixels) a software
// renderer draws the world at. Its frames are bound by per-pixel shading, and the stretch back
// over the frame costs next to nothing where it takes the renderer's texture-copy path (see
// SceneTarget): on two cores a level-80 round's raster work at 0.6 is about 0.72 of what 0.7
// took with a stretch that ran a shader, at 0.7 about 0.84. Its pictures differ from those at
// 0.7 in only 1 to 3.5 % of their pixels (by more than 5 %), along edges; the UI stays sharp.
constexpr float kSoftwareResolutionScale = 0.6f;

Texture WhitePixel() {
    Texture texture("White", 1, 1);
    texture.SetPixel(0, 0, colors::White);
    return texture;
}

Vector4 Rgb(const Color& color, float w) {
    return Vector4(color.r, color.g, color.b, w);
}

// Whether the framebuffer bound for drawing has a depth buffer. A window may be made without
// one: the world is then drawn through a target of the renderer's own, and a software
// renderer fills a frame without depth much faster (see SceneTarget).
bool DrawTargetHasDepth(GLuint target) {
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER,
                                          target == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    return type != GL_NONE;
}

// Largest scale of the matrix's axes: how much a bounding sphere grows.
float MaximumScale(const Matrix4x4& model) {
    return std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                     glm::length(Vector3(model[2]))});
}

}  // namespace

// ---- Set-up ----

Renderer::RequiredContext::RequiredContext() {
    int version = ContextVersion();
    bool desktop = IsDesktopGl();
    if (version < (desktop ? 33 : 30)) {
        throw std::runtime_error(std::string("the renderer needs OpenGL 3.3 or OpenGL ES 3.0; ") +
                                 "this context offers " + (desktop ? "OpenGL " : "OpenGL ES ") +
                                 std::to_string(version / 10) + "." + std::to_string(version % 10));
    }
}

Renderer::Renderer()
    : shadowMap_(kShadowMapSize), white_(WhitePixel()), softDot_(textures::SoftCircle(64)) {
    glGenBuffers(1, &frameUniformBuffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, frameUniformBuffer_);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    bool software = NamesSoftwareRenderer(RendererName());
    SetResolutionScale(software ? kSoftwareResolutionScale : 1.0f);
}

void Renderer::SetResolutionScale(float scale) {
    resolutionScale_ = std::isfinite(scale) && scale > 0.0f ? std::min(scale, 1.0f) : 1.0f;
}

Renderer::~Renderer() {
    glDeleteBuffers(1, &frameUniformBuffer_);
}

// ---- A pass ----

void Renderer::BeginPass() {
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
}

void Renderer::EndPass(World& world, GLint drawTarget, GLint readTarget) {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawTarget));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readTarget));
    ReportErrors(world);
}

// ---- The frame ----

void Renderer::Render(World& world, int framebufferWidth, int framebufferHeight) {
    auto started = std::chrono::steady_clock::now();
    stats_ = {};
    int width = std::max(framebufferWidth, 1);
    int height = std::max(framebufferHeight, 1);
    GLint drawTarget = 0;
    GLint readTarget = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawTarget);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readTarget);
    BeginPass();

    if (Ref<Camera> camera = Camera::main(world)) {
        int sceneWidth = std::max(static_cast<int>(std::lround(width * resolutionScale_)), 1);
        int sceneHeight = std::max(static_cast<int>(std::lround(height * resolutionScale_)), 1);
        // A multisampled host keeps its smooth edges with the full picture drawn straight in.
        // The window's own framebuffer keeps its samples for the context's life: asked once,
        // as a browser answers only after the GPU has caught up with every command sent.
        GLint samples = windowSamples_;
        if (drawTarget != 0 || samples < 0) glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
        if (drawTarget == 0) windowSamples_ = samples;
        bool lower = (sceneWidth < width || sceneHeight < height) && samples == 0;
        if (lower || !DrawTargetHasDepth(static_cast<GLuint>(drawTarget))) {
            if (!lower) {
                sceneWidth = width;
                sceneHeight = height;
            }
            DrawWorld(world, *camera, sceneTarget_.Use(sceneWidth, sceneHeight),
                      {0, 0, sceneWidth, sceneHeight, false});
            sceneTarget_.StretchInto(static_cast<GLuint>(drawTarget), originX_, originY_, width,
                                     height);
        } else {
            DrawWorld(world, *camera, static_cast<GLuint>(drawTarget),
                      {originX_, originY_, width, height, false});
        }
    } else {
        if (!reportedNoCamera_) world.log().Warning("nothing to render: the world has no camera");
        reportedNoCamera_ = true;
        UseFrameArea(width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    framesDrawn_ += 1;
    meshes_.Sweep();
    facetedMeshes_.Sweep();
    shapes_.Sweep();
    textures_.Sweep();
    stats_.gpuMeshes = static_cast<int>(meshes_.size() + facetedMeshes_.size() + shapes_.size());
    stats_.gpuTextures = static_cast<int>(textures_.size());
    EndPass(world, drawTarget, readTarget);
    stats_.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
}

void Renderer::RenderView(World& world, const Camera& camera, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    GLint drawTarget = 0;
    GLint readTarget = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawTarget);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readTarget);
    BeginPass();
    GLuint frame = static_cast<GLuint>(drawTarget);
    x += originX_;
    y += originY_;
    if (DrawTargetHasDepth(frame)) {
        DrawWorld(world, camera, frame, {x, y, width, height, true});
    } else {
        // The stage needs a depth buffer: it is drawn over a copy of what lies behind it, which
        // then goes back pixel for pixel.
        GLuint stage = viewTarget_.Use(width, height);
        viewTarget_.CopyFrom(frame, x, y);
        DrawWorld(world, camera, stage, {0, 0, width, height, true});
        viewTarget_.StretchInto(frame, x, y, width, height);
    }
    EndPass(world, drawTarget, readTarget);
}

// ---- Drawing the world ----

void Renderer::DrawWorld(World& world, const Camera& camera, GLuint target,
                         const Viewport& viewport) {
    // The camera's layers bring its lighting: the first of each it sees.
    const RenderEnvironment* environment = &defaultEnvironment_;
    world.scene().VisitObjectsOfType<RenderSettings>([&](const RenderSettings& candidate) {
        if (!camera.Sees(candidate.gameObject().layer)) return true;
        environment = &candidate;
        return false;
    });
    const Light* light = nullptr;
    world.scene().VisitObjectsOfType<Light>([&](const Light& candidate) {
        if (!candidate.enabled || !camera.Sees(candidate.gameObject().layer)) return true;
        light = &candidate;
        return false;
    });
    // A stage on the UI is too small to need shadows, and its sea and sky are the panel behind.
    bool shadows = !viewport.overlay && light && light->shadows && light->shadowStrength > 0.0f;
    const Transform& eye = camera.transform();
    float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
    Matrix4x4 viewProjection = camera.projectionMatrix(aspect) * camera.worldToCameraMatrix();
    if (shadows) {
        shadowMap_.Fit(light->transform().forward(), eye.position(), eye.rotation(),
                       camera.fieldOfView, aspect, camera.nearClipPlane,
                       std::min(environment->shadowDistance, camera.farClipPlane));
    }
    FillFrameUniforms(camera, viewProjection, light, shadows, *environment, world.time().time());
    glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, frameUniformBuffer_);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameUniforms), &frame_);

    // The still casters' layer is drawn again only when it moved or they changed.
    bool keptLayerMoved = shadows && shadowMap_.AlignKeptLayer();
    CollectMeshes(world, camera, viewProjection, shadows);
    bool drawKeptLayer = shadows && (stillCasters_.EndFrame() || keptLayerMoved);
    if (!drawKeptLayer) stillCasterDraws_.clear();
    meshPass_.Prepare(stillCasterDraws_, casters_, opaque_, transparentMeshes_);
    if (shadows) {
        if (drawKeptLayer) {
            shadowMap_.BeginKeptLayer();
            meshPass_.DrawStillCasters(shadowMap_.keptViewProjection(), stats_);
        }
        stats_.shadowLayerDrawn = drawKeptLayer;
        shadowMap_.BeginPass();
        meshPass_.DrawShadowCasters(shadowMap_.lightViewProjection(), stats_);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    // Clears and draws stay inside the frame: a letterbox keeps its bars, the UI round a stage.
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glDepthMask(GL_TRUE);
    bool sky = !viewport.overlay && camera.clearFlags == CameraClearFlags::Sky;
    if (viewport.overlay) {
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        // Under a sky, the clear colour only shows through the water, as its depths.
        const Color& background = sky ? environment->waterDeepColor : camera.backgroundColor;
        glClearColor(background.r, background.g, background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The clear made the frame opaque, and it stays so whatever blends into it: a host with an
    // alpha channel (a web canvas) would show the page through it, and the lower-resolution
    // target is stretched over the frame as it is, alpha and all.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    shadowMap_.BindTexture(kShadowMapUnit);
    meshPass_.DrawOpaque(stats_);

    bool water = environment->water && !viewport.overlay;
    Vector3 flatForward = Normalized(Vector3(eye.forward().x, 0.0f, eye.forward().z));
    Vector3 waterCenter = eye.position() + flatForward * kWaterFocusAhead;
    float waterReach = std::min(camera.farClipPlane, kWaterReach);
    if (water) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_CULL_FACE);
        water_.Draw(waterCenter, waterReach, stats_);
        glDisable(GL_BLEND);
    }
    // Last of the solid things, so only the pixels nothing covers pay for the sky; and not at
    // all when the sea covers the whole view, as it does from a camera looking down on the
    // island. A software renderer compiles the sky's program at its first draw even when no
    // pixel passes, and tests the depth of every pixel of the frame for it.
    // Hidden, it is still drawn once on a later frame, where no pixel passes either: its program
    // is then ready before the camera turns to the horizon (a tap on the main screen), rather
    // than on the first frame the player waits for or the first frame of play.
    Matrix4x4 inverseViewProjection = glm::inverse(viewProjection);
    stats_.skyDrawn = sky && !(water && Water::FillsView(inverseViewProjection, waterCenter,
                                                         waterReach, environment->waveHeight));
    if (stats_.skyDrawn || (sky && !skyReady_ && framesDrawn_ > 0)) {
        glDepthMask(GL_FALSE);
        sky_.Draw(inverseViewProjection, stats_);
        glDepthMask(GL_TRUE);
        skyReady_ = true;
    }

    CollectEffects(world, camera);
    DrawTransparent();
}

void Renderer::FillFrameUniforms(const Camera& camera, const Matrix4x4& viewProjection,
                                 const Light* light, bool shadows,
                                 const RenderEnvironment& environment, float time) {
    const Transform& eye = camera.transform();
    frame_.viewProjection = viewProjection;
    frame_.shadowMatrix = shadowMap_.textureMatrix();
    frame_.camera = Vector4(eye.position(), time);
    frame_.cameraRight = Vector4(eye.right(), 0.0f);
    frame_.cameraUp = Vector4(eye.up(), 0.0f);
    frame_.lightDirection = light ? Vector4(-light->transform().forward(), 1.0f) : Vector4(0.0f);
    frame_.lightColor =
        light ? Rgb(light->color * light->intensity, shadows ? light->shadowStrength : 0.0f)
              : Vector4(0.0f);
    frame_.ambientSky = Rgb(environment.ambientSkyColor, 0.0f);
    frame_.ambientGround = Rgb(environment.ambientGroundColor, 0.0f);
    frame_.fogColor = Rgb(environment.fogColor, static_cast<float>(environment.fogMode));
    frame_.fog = Vector4(environment.fogStart, environment.fogEnd, environment.fogDensity, 0.0f);
    frame_.skyTop = Rgb(environment.skyTopColor, environment.sunGlow);
    frame_.skyHorizon = Rgb(environment.skyHorizonColor, 0.0f);
    frame_.waterShallow = Rgb(environment.waterShallowColor, environment.waterClarity);
    frame_.waterDeep = Rgb(environment.waterDeepColor, 0.0f);
    frame_.waves =
        Vector4(environment.waveHeight, environment.waveLength, environment.waveSpeed, 0);
    float shadowReach = std::min(environment.shadowDistance, camera.farClipPlane);
    frame_.shadow =
        Vector4(shadowMap_.texelWorldSize() * 1.5f, shadowReach * 0.8f, shadowReach, 0.0f);
}

// ---- Collecting what is drawn ----

void Renderer::CollectMeshes(World& world, const Camera& camera, const Matrix4x4& viewProjection,
                             bool castShadows) {
    const Vector3 eye = camera.transform().position();
    const Vector3 forward = camera.transform().forward();
    opaque_.clear();
    transparentMeshes_.clear();
    casters_.clear();
    stillCasterDraws_.clear();
    Frustum view(viewProjection);
    Frustum sun(shadowMap_.lightViewProjection());
    Frustum keptLayer(shadowMap_.keptViewProjection());
    world.scene().VisitObjectsOfType<MeshRenderer>([&](const MeshRenderer& renderer) {
        if (!renderer.enabled || !renderer.mesh || renderer.mesh->triangleCount() == 0) return true;
        if (!camera.Sees(renderer.gameObject().layer)) return true;
        const Mesh& mesh = *renderer.mesh;
        const Material& material = renderer.material();
        Matrix4x4 model = renderer.transform().localToWorldMatrix();
        Vector3 center = Vector3(model * Vector4(mesh.bounds().center(), 1.0f));
        float radius = glm::length(mesh.bounds().extents()) * MaximumScale(model);
        bool visible = view.IntersectsSphere(center, radius);
        bool mayCast = castShadows && renderer.castShadows && !material.transparent;
        // A still caster goes into the kept layer, wherever the camera is within its margin.
        bool still = mayCast && stillCasters_.Observe(&renderer, renderer.mesh.get(), model,
                                                      material.doubleSided);
        bool keeps = still && keptLayer.IntersectsSphere(center, radius);
        bool casts = mayCast && !still && sun.IntersectsSphere(center, radius) &&
                     shadowMap_.CastsWithinReach(center, radius);
        if (!visible) stats_.meshesCulled += 1;
        if (!visible && !casts && !keeps) return true;
        float depth = Dot(center - eye, forward);
        if (keeps) {
            stats_.stillShadowCasters += 1;
            stillCasterDraws_.push_back({&shapes_.Get(renderer.mesh), &material, model, depth});
        }
        if (casts) casters_.push_back({&shapes_.Get(renderer.mesh), &material, model, depth});
        if (visible) {
            const GpuMesh& gpu = material.flatShading ? facetedMeshes_.Get(renderer.mesh)
                                                      : meshes_.Get(renderer.mesh);
            (material.transparent ? transparentMeshes_ : opaque_)
                .push_back({&gpu, &material, model, depth});
        }
        return true;
    });
}

void Renderer::CollectEffects(World& world, const Camera& camera) {
    const Transform& eye = camera.transform();
    Vector3 position = eye.position();
    Vector3 forward = eye.forward();
    Vector3 right = eye.right();
    Vector3 up = eye.up();
    auto depthOf = [&](const Vector3& point) { return Dot(point - position, forward); };
    transparent_.clear();
    effects_.Clear();
    auto add = [this](bool mesh, float depth, int index) {
        if (index < 0) return;
        transparent_.push_back({mesh, depth, index, static_cast<int>(transparent_.size())});
    };
    for (int i = 0; i < static_cast<int>(transparentMeshes_.size()); ++i)
        add(true, transparentMeshes_[i].depth, i);

    world.scene().VisitObjectsOfType<SpriteRenderer>([&](const SpriteRenderer& sprite) {
        if (!sprite.enabled || !camera.Sees(sprite.gameObject().layer)) return true;
        const Transform& at = sprite.transform();
        Vector3 scale = at.lossyScale();
        Vector3 halfRight =
            (sprite.faceCamera ? right : at.right()) * (sprite.size.x * scale.x * 0.5f);
        Vector3 halfUp = (sprite.faceCamera ? up : at.up()) * (sprite.size.y * scale.y * 0.5f);
        Vector4 uv(0, 0, 1, 1);
        const GpuTexture* texture = &white_;
        if (sprite.sprite) {
            uv = Vector4(sprite.sprite->uvMin(), sprite.sprite->uvMax());
            texture = &textures_.Get(sprite.sprite->texture());
        }
        quads_.assign(1, {at.position(), halfRight, halfUp, sprite.color, uv});
        add(false, depthOf(at.position()), effects_.AddQuads(quads_, *texture, false));
        return true;
    });

    world.scene().VisitObjectsOfType<ParticleSystem>([&](const ParticleSystem& system) {
        if (!system.enabled || system.particles().empty()) return true;
        if (!camera.Sees(system.gameObject().layer)) return true;
        Matrix4x4 toWorld =
            system.simulateInWorldSpace ? Matrix4x4(1.0f) : system.transform().localToWorldMatrix();
        Vector4 uv(0, 0, 1, 1);
        const GpuTexture* texture = &softDot_;
        if (system.sprite) {
            uv = Vector4(system.sprite->uvMin(), system.sprite->uvMax());
            texture = &textures_.Get(system.sprite->texture());
        }
        quads_.clear();
        for (const Particle& particle : system.particles()) {
            float half = system.SizeOf(particle) * 0.5f;
            Color color = system.ColorOf(particle);
            if (half <= 0.0f || color.a <= 0.0f) continue;
            Vector3 center = Vector3(toWorld * Vector4(particle.position, 1.0f));
            quads_.push_back({center, right * half, up * half, color, uv});
        }
        if (!system.additive) {
            std::sort(quads_.begin(), quads_.end(), [&](const Billboard& a, const Billboard& b) {
                return depthOf(a.center) > depthOf(b.center);
            });
        }
        stats_.particles += static_cast<int>(quads_.size());
        add(false, depthOf(system.transform().position()),
            effects_.AddQuads(quads_, *texture, system.additive));
        return true;
    });

    double now = world.time().timeAsDouble();
    world.scene().VisitObjectsOfType<TrailRenderer>([&](const TrailRenderer& trail) {
        if (!trail.enabled || !camera.Sees(trail.gameObject().layer)) return true;
        add(false, depthOf(trail.transform().position()),
            effects_.AddStrip(trail, now, position, white_));
        return true;
    });

    // Farthest first, so nearer glass, smoke and sparks blend over what lies behind them; ties
    // keep the order found, so frames do not flicker.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const TransparentItem& a, const TransparentItem& b) {
                  if (a.depth != b.depth) return a.depth > b.depth;
                  return a.order < b.order;
              });
}

// ---- The transparent pass ----

void Renderer::DrawTransparent() {
    if (transparent_.empty()) return;
    // The order stays farthest first; only effects next to each other in it share a draw.
    transparentSteps_.clear();
    bool afterMesh = true;
    for (const TransparentItem& item : transparent_) {
        if (item.mesh) {
            transparentSteps_.push_back({true, item.index});
            afterMesh = true;
            continue;
        }
        int run = effects_.Queue(item.index, afterMesh);
        afterMesh = false;
        if (transparentSteps_.empty() || transparentSteps_.back().mesh ||
            transparentSteps_.back().index != run) {
            transparentSteps_.push_back({false, run});
        }
    }
    effects_.Upload();
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    bool first = true;
    bool meshProgram = false;
    for (const TransparentStep& step : transparentSteps_) {
        if (first || step.mesh != meshProgram) {
            first = false;
            meshProgram = step.mesh;
            if (meshProgram) {
                meshPass_.BeginTransparent();
            } else {
                glDisable(GL_CULL_FACE);
                effects_.Begin();
            }
        }
        if (step.mesh) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            meshPass_.DrawTransparent(step.index, stats_);
        } else {
            effects_.DrawRun(step.index, stats_);
        }
    }
    glDepthMask(GL_TRUE);
}

// ---- Read-back and errors ----

void Renderer::UseFrameArea(int width, int height) const {
    glViewport(originX_, originY_, width, height);
    glScissor(originX_, originY_, width, height);
    glEnable(GL_SCISSOR_TEST);
}

std::vector<std::uint8_t> Renderer::ReadPixels(int width, int height) const {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(originX_, originY_, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void Renderer::ReportErrors(World& world) {
#ifdef __EMSCRIPTEN__
    // In a browser glGetError waits for the GPU to catch up with every command sent, about a
    // frame's time on a software renderer: errors are looked for in one pass out of so many,
    // and are still reported once each.
    if (passesSinceErrorCheck_++ % kBrowserPassesPerErrorCheck != 0) return;
#endif
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        if (std::find(reportedErrors_.begin(), reportedErrors_.end(), error) !=
            reportedErrors_.end()) {
            continue;
        }
        reportedErrors_.push_back(error);
        char code[16];
        std::snprintf(code, sizeof(code), "0x%04X", error);
        world.log().Error(std::string("OpenGL error ") + code + " while rendering");
    }
}

}  // namespace engine::gl
