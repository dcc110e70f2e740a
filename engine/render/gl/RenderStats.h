#pragma once

namespace engine::gl {

// What the last frame cost, for the host's reports and the debug console.
struct RenderStats {
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    int triangles = 0;
    int meshesCulled = 0;
    int particles = 0;
    // Casters kept still in the shadow map's own layer, and whether that layer was drawn again.
    int stillShadowCasters = 0;
    bool shadowLayerDrawn = false;
    // Whether the sky was drawn to be seen: it is left out where the sea covers the view.
    bool skyDrawn = false;
    // Mesh copies (each mesh may have one per GpuMesh kind) and textures held on the GPU after
    // the frame.
    int gpuMeshes = 0;
    int gpuTextures = 0;
    // Wall-clock time spent issuing the frame on the CPU (not the GPU's time).
    double cpuMilliseconds = 0.0;
};

}  // namespace engine::gl
