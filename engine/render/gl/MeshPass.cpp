/*
 * Turns the frame's lists of meshes into instanced draw calls. Prepare flattens every list into
 * one array of instances, notes runs of it as batches and uploads the array once; the draw methods
 * then replay those batches, each reading its own stretch of the buffer. Prepare therefore has to
 * run before the frame's draws, and the batches stay valid until it runs again. Culling is tracked
 * in a flag shared by the passes, which each of them resets when it starts.
 */
#include "engine/render/gl/MeshPass.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/render/gl/FrameUniforms.h"
#include "engine/render/gl/RenderStats.h"

namespace engine::gl {

namespace {

// The instance inputs match the pointers DrawBatch sets: a mat4 fills locations 3 to 6, a mat3 7
// to 9, then 10 and 11 follow, nine in all. The uniforms and helper functions used here come from
// kFrameGlsl, which the constructor puts in front.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aMaterialColor;
// x emission, y rim, z 1 when unlit, w 1 when both sides are drawn.
layout(location = 11) in vec4 aSurface;
out vec4 vShadow;
out float vFog;
// The lighting is worked out per vertex: a flat-shaded face's corners carry its own normal, so
// the light on it is the same at every corner, and over a smooth mesh's small triangles it
// changes nearly linearly. What is left per pixel is the shadow: the colour is vShade plus
// vSun times the share of the sun that reaches the point.
out vec3 vShade;
out vec3 vSun;
out float vAlpha;

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 surfaceNormal = normalize(aNormalMatrix * aNormal);
    vec3 toCamera = normalize(uCamera.xyz - world.xyz);
    // A two-sided surface is lit on the side the camera sees.
    bool backSide = aSurface.w > 0.5 && dot(surfaceNormal, toCamera) < 0.0;
    vec3 normal = backSide ? -surfaceNormal : surfaceNormal;
    float lit = 1.0 - aSurface.z;
    vec4 color = aColor * aMaterialColor;
    float facing = max(dot(normal, uLightDirection.xyz), 0.0) * uLightDirection.w * lit;
    float edge = 1.0 - max(dot(normal, toCamera), 0.0);
    // The rim glows 0.4 in shadow, 1 in full sun.
    float rim = aSurface.y * edge * edge * edge * lit;
    vec3 ambient = mix(vec3(1.0), HemisphereAmbient(normal), lit);
    vShade = color.rgb * (ambient + aSurface.x) + vec3(0.4 * rim);
    vSun = (color.rgb * uLightColor.rgb + vec3(0.6 * rim)) * facing;
    vAlpha = color.a;
    vShadow = ShadowCoordinate(world.xyz, surfaceNormal);
    vFog = FogAmount(world.xyz);
    gl_Position = uViewProjection * world;
}
)";

// Fog is mixed in after SoftClip, so at a vFog of 1 the pixel is exactly the fog colour. Alpha is
// not fogged.
const char* kLitFragment = R"(
in vec4 vShadow;
in float vFog;
in vec3 vShade;
in vec3 vSun;
in float vAlpha;
layout(location = 0) out vec4 fragColor;

void main() {
    vec3 color = SoftClip(vShade + vSun * DirectLight(vShadow));
    fragColor = vec4(mix(color, uFogColor.rgb, vFog), vAlpha);
}
)";

const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;

void main() {
    gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

const char* kDepthFragment = R"(
void main() {}
)";

}  // namespace

// depth_ is declared before depthLightViewProjection_ in the class, so the program exists by the
// time its uniform is looked up.
MeshPass::MeshPass()
    : lit_("lit", std::string(kFrameGlsl) + kLitVertex, std::string(kFrameGlsl) + kLitFragment),
      depth_("shadow depth", kDepthVertex, kDepthFragment),
      depthLightViewProjection_(depth_.Uniform("uLightViewProjection")) {
    lit_.BindBlock("Frame", kFrameBinding);
    lit_.BindSampler("uShadowMap", kShadowMapUnit);
    glGenBuffers(1, &instanceBuffer_);
}

MeshPass::~MeshPass() {
    glDeleteBuffers(1, &instanceBuffer_);
}

int MeshPass::AddInstance(const MeshDraw& draw) {
    const Material& material = *draw.material;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
    // scale of (2, 1, 1) becomes (0.5, 1, 1). The vertex shader normalises the result, so its
    // length does not matter.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
    instances_.push_back({draw.model,
                          {normalMatrix[0], normalMatrix[1], normalMatrix[2]},
                          material.color,
                          Vector4(material.emission, material.rim, material.unlit ? 1.0f : 0.0f,
                                  material.doubleSided ? 1.0f : 0.0f)});
    return static_cast<int>(instances_.size()) - 1;
}

void MeshPass::AddBatches(const std::vector<MeshDraw>& draws, std::vector<Batch>& batches,
                          bool splitBySides) {
    for (const MeshDraw& draw : draws) {
        bool doubleSided = splitBySides && draw.material->doubleSided;
        int index = AddInstance(draw);
        // Instances are appended in draw order, so a batch is always one unbroken run. Starting
        // from no instances, meshes A, A, B give {A, first 0, count 2} and {B, first 2, count 1}.
        if (batches.empty() || batches.back().mesh != draw.mesh ||
            batches.back().doubleSided != doubleSided) {
            batches.push_back({draw.mesh, index, 0, doubleSided});
        }
        batches.back().count += 1;
    }
}

void MeshPass::AddCasterBatches(std::vector<MeshDraw>& casters, std::vector<Batch>& batches) {
    // Sorting by address only serves to bring equal meshes together. One-sided casters come before
    // two-sided ones, so a mesh needs at most two batches.
    std::sort(casters.begin(), casters.end(), [](const MeshDraw& a, const MeshDraw& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return !a.material->doubleSided && b.material->doubleSided;
    });
    AddBatches(casters, batches, true);
}

void MeshPass::Prepare(std::vector<MeshDraw>& stillCasters, std::vector<MeshDraw>& casters,
                       std::vector<MeshDraw>& opaque, const std::vector<MeshDraw>& transparent) {
    instances_.clear();
    stillBatches_.clear();
    shadowBatches_.clear();
    opaqueBatches_.clear();
    transparentBatches_.clear();
    AddCasterBatches(stillCasters, stillBatches_);
    AddCasterBatches(casters, shadowBatches_);
    std::sort(opaque.begin(), opaque.end(), [](const MeshDraw& a, const MeshDraw& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.material->doubleSided != b.material->doubleSided) return b.material->doubleSided;
        return a.depth < b.depth;
    });
    // The casters' instances come first in the shared array, so this offset turns a batch's first
    // instance back into an index into opaque. With 5 casters, a batch starting at instance 7
    // starts at opaque[2].
    std::size_t firstOpaque = instances_.size();
    AddBatches(opaque, opaqueBatches_, true);
    // Each batch starts at its nearest object.
    std::sort(opaqueBatches_.begin(), opaqueBatches_.end(), [&](const Batch& a, const Batch& b) {
        return opaque[a.first - firstOpaque].depth < opaque[b.first - firstOpaque].depth;
    });
    // Each gets a batch of its own, even beside another of the same mesh, so that batch i is the
    // caller's i-th mesh and effects can be drawn between any two.
    for (const MeshDraw& draw : transparent) {
        transparentBatches_.push_back(
            {draw.mesh, AddInstance(draw), 1, draw.material->doubleSided});
    }

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    std::size_t bytes = instances_.size() * sizeof(Instance);
    // Room grows to twice the need and never shrinks: 1000 bytes wanted with 800 held makes it
    // 2000. Passing null then asks for new storage, so the driver need not wait for draws still
    // reading the previous data.
    if (bytes > capacity_) capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
    }
}

// Skips the GL call when the state already fits. That holds only while cullingOn_ matches GL, so a
// pass sets both outright before its first batch, as code outside this class switches culling too.
void MeshPass::SetCulling(bool doubleSided) {
    if (cullingOn_ == !doubleSided) return;
    cullingOn_ = !doubleSided;
    if (cullingOn_) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

int MeshPass::DrawBatch(const Batch& batch) {
    batch.mesh->Bind();
    // glVertexAttribPointer records whichever buffer is bound at the time, so this comes before
    // the pointers below. They are set again for every batch because the start of its run is
    // folded into each offset, the instanced draw itself always counting from instance 0.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    auto at = [&](std::size_t member) {
        return reinterpret_cast<const void*>(
            static_cast<std::size_t>(batch.first) * sizeof(Instance) + member);
    };
    constexpr GLsizei stride = sizeof(Instance);
    constexpr GLuint base = GpuMesh::kFirstInstanceAttribute;
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(base + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, model) + column * sizeof(Vector4)));
    }
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(base + 4 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, normalMatrix) + column * sizeof(Vector3)));
    }
    glVertexAttribPointer(base + 7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    glVertexAttribPointer(base + 8, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, surface)));
    batch.mesh->DrawInstances(batch.count);
    return batch.mesh->triangleCount() * batch.count;
}

void MeshPass::DrawStillCasters(const Matrix4x4& lightViewProjection, RenderStats& stats) {
    DrawDepth(stillBatches_, lightViewProjection, stats);
}

void MeshPass::DrawShadowCasters(const Matrix4x4& lightViewProjection, RenderStats& stats) {
    DrawDepth(shadowBatches_, lightViewProjection, stats);
}

void MeshPass::DrawDepth(const std::vector<Batch>& batches, const Matrix4x4& lightViewProjection,
                         RenderStats& stats) {
    // With nothing to cast, no GL state is touched.
    if (batches.empty()) return;
    depth_.Use();
    glUniformMatrix4fv(depthLightViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    // A closed shape's depth nearest the light is always on a face turned to it, so the faces
    // turned away are culled as in the view; two-sided surfaces cast from both. The offset keeps
    // lit faces clear of their own shadow.
    glEnable(GL_CULL_FACE);
    cullingOn_ = true;
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes depth away from the light by 2 times the face's depth slope plus 4 of the smallest
    // depth steps, so faces seen at a steep angle move furthest.
    glPolygonOffset(2.0f, 4.0f);
    for (const Batch& batch : batches) {
        SetCulling(batch.doubleSided);
        DrawBatch(batch);
    }
    // Shadow draws are counted apart from the view's, and their triangles are not counted.
    stats.shadowDrawCalls += static_cast<int>(batches.size());
    // Left on, the offset would also shift the depth of the filled triangles drawn into the view.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void MeshPass::DrawOpaque(RenderStats& stats) {
    lit_.Use();
    glEnable(GL_CULL_FACE);
    cullingOn_ = true;
    for (const Batch& batch : opaqueBatches_) {
        SetCulling(batch.doubleSided);
        stats.triangles += DrawBatch(batch);
    }
    stats.drawCalls += static_cast<int>(opaqueBatches_.size());
}

// Has to be called again whenever another program or culling state has come between two
// transparent meshes.
void MeshPass::BeginTransparent() {
    lit_.Use();
    glEnable(GL_CULL_FACE);
    cullingOn_ = true;
}

void MeshPass::DrawTransparent(int index, RenderStats& stats) {
    // The index is not checked: it must be at least 0 and below the number of transparent meshes
    // last given to Prepare.
    const Batch& batch = transparentBatches_[static_cast<std::size_t>(index)];
    SetCulling(batch.doubleSided);
    stats.triangles += DrawBatch(batch);
    stats.drawCalls += 1;
}

}  // namespace engine::gl
