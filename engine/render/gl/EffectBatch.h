#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/GpuTexture.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

struct RenderStats;

// One textured quad: its centre and its half axes in world space.
struct Billboard {
    Vector3 center;
    Vector3 halfRight;
    Vector3 halfUp;
    Color color;
    // Texture coordinates of the bottom-left (xy) and top-right (zw) corners.
    Vector4 uvRect;
};

// Sprites, particles and trails, drawn by one program from one vertex and one index upload a
// frame. The frame's pieces (a sprite, a particle system's quads, a trail's strip) are added in
// any order; Queue then lists them in the order they are to be drawn, and pieces queued one
// after the other with the same texture and blending become a single draw call. Software
// renderers pay for every draw call and every change of program, so a sky full of snow and
// sparks costs a few calls instead of one per system.
class EffectBatch {
public:
    EffectBatch();
    ~EffectBatch();
    EffectBatch(const EffectBatch&) = delete;
    EffectBatch& operator=(const EffectBatch&) = delete;

    // Starts a frame; the storage is kept, so steady frames allocate nothing.
    void Clear();
    // Each returns the piece's number for Queue, or -1 when it has nothing to draw.
    int AddQuads(const std::vector<Billboard>& quads, const GpuTexture& texture, bool additive);
    // The strip of `trail` at game time `now`, facing the camera, soft across its width.
    int AddStrip(const TrailRenderer& trail, double now, const Vector3& cameraPosition,
                 const GpuTexture& white);

    // Appends the piece to the draw order; returns the run it joined, a new one when it cannot
    // join the last. `afterOther` says something else was drawn since the last piece queued.
    int Queue(int piece, bool afterOther);
    // Sends the frame's vertices and the queued order to the GPU; then DrawRun in that order.
    void Upload();
    // Makes the program current; call before DrawRun.
    void Begin();
    void DrawRun(int run, RenderStats& stats);
    int runCount() const { return static_cast<int>(runs_.size()); }

private:
    struct Vertex {
        Vector3 position;
        Color color;
        Vector2 uv;
        // 0 on one edge of a trail and 1 on the other; a quad's fragments all sit at 0.5.
        float across;
    };
    struct Piece {
        std::uint32_t firstVertex;
        std::uint32_t vertexCount;
        // A triangle strip (a trail) or separate quads of four corners.
        bool strip;
        const GpuTexture* texture;
        bool additive;
    };
    struct Run {
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
        const GpuTexture* texture;
        bool additive;
    };

    ShaderProgram program_;
    GLint additive_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0;
    std::size_t indexCapacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Piece> pieces_;
    std::vector<Run> runs_;
    std::vector<TrailRenderer::Point> points_;
};

}  // namespace engine::gl
