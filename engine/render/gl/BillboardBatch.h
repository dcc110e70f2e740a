#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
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

// Particles and sprites: the frame's quads are collected, sent to the GPU in one upload, and
// drawn as instanced ranges, each with its own texture and blending.
class BillboardBatch {
public:
    BillboardBatch();
    ~BillboardBatch();
    BillboardBatch(const BillboardBatch&) = delete;
    BillboardBatch& operator=(const BillboardBatch&) = delete;

    // Starts a frame's collection; the storage is kept, so steady frames allocate nothing.
    void Clear() { quads_.clear(); }
    void Add(const Billboard& quad) { quads_.push_back(quad); }
    int size() const { return static_cast<int>(quads_.size()); }
    std::vector<Billboard>& quads() { return quads_; }

    void Upload();
    // Makes the program current; call before Draw.
    void Begin();
    void Draw(int first, int count, const GpuTexture& texture, bool additive, RenderStats& stats);

private:
    ShaderProgram program_;
    GLint additive_;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Billboard> quads_;
};

}  // namespace engine::gl
