#pragma once

#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/render/gl/GpuMesh.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

struct RenderStats;

// One mesh to draw this frame.
struct MeshDraw {
    const GpuMesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4x4 model{1.0f};
    // Distance along the camera's forward, for sorting.
    float depth = 0.0f;
};

// Draws meshes with the lit shader (directional light, hemisphere ambient, soft shadows, rim
// light, emission, fog; vertex colours times the material's colour), and into the shadow map.
// Software renderers pay dearly for every draw call, so objects that share a mesh are drawn
// together as instances: each frame's instance data goes up in one upload.
class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Builds the frame's batches, sorting the lists in place: shadow casters (the still ones
    // for the shadow map's kept layer, when it is drawn again, and the moving ones) by mesh;
    // opaque meshes by mesh and sidedness, nearest batch first and each batch nearest first (so
    // hidden fragments fail the depth test early); transparent meshes one by one in the order
    // given.
    void Prepare(std::vector<MeshDraw>& stillCasters, std::vector<MeshDraw>& casters,
                 std::vector<MeshDraw>& opaque, const std::vector<MeshDraw>& transparent);

    void DrawStillCasters(const Matrix4x4& lightViewProjection, RenderStats& stats);
    void DrawShadowCasters(const Matrix4x4& lightViewProjection, RenderStats& stats);
    void DrawOpaque(RenderStats& stats);
    // Makes the lit program current for DrawTransparent.
    void BeginTransparent();
    // The index-th of the transparent meshes given to Prepare.
    void DrawTransparent(int index, RenderStats& stats);

private:
    struct Instance {
        Matrix4x4 model;
        // Columns of the normal matrix.
        Vector3 normalMatrix[3];
        Color color;
        // Emission, rim, 1 when unlit, 1 when both sides are drawn.
        Vector4 surface;
    };
    struct Batch {
        const GpuMesh* mesh;
        int first;
        int count;
        bool doubleSided;
    };

    int AddInstance(const MeshDraw& draw);
    void AddCasterBatches(std::vector<MeshDraw>& casters, std::vector<Batch>& batches);
    void DrawDepth(const std::vector<Batch>& batches, const Matrix4x4& lightViewProjection,
                   RenderStats& stats);
    // Consecutive draws of one mesh (and, when split by sides, one sidedness) share a batch.
    void AddBatches(const std::vector<MeshDraw>& draws, std::vector<Batch>& batches,
                    bool splitBySides);
    // Returns the triangles drawn.
    int DrawBatch(const Batch& batch);
    void SetCulling(bool doubleSided);

    ShaderProgram lit_;
    ShaderProgram depth_;
    GLint depthLightViewProjection_;
    GLuint instanceBuffer_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Instance> instances_;
    std::vector<Batch> stillBatches_;
    std::vector<Batch> shadowBatches_;
    std::vector<Batch> opaqueBatches_;
    std::vector<Batch> transparentBatches_;
    bool cullingOn_ = true;
};

}  // namespace engine::gl
