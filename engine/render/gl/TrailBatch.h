#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

struct RenderStats;

// Trails as camera-facing triangle strips with soft edges: every strip of the frame goes into
// one vertex upload and is drawn as its own range.
class TrailBatch {
public:
    TrailBatch();
    ~TrailBatch();
    TrailBatch(const TrailBatch&) = delete;
    TrailBatch& operator=(const TrailBatch&) = delete;

    void Clear() { vertices_.clear(); }
    int size() const { return static_cast<int>(vertices_.size()); }
    // Appends the strip of `trail` at game time `now` and returns its vertex count (0 when it
    // has fewer than two points to join).
    int AddStrip(const TrailRenderer& trail, double now, const Vector3& cameraPosition);

    void Upload();
    // Makes the program current; call before Draw.
    void Begin();
    void Draw(int first, int count, RenderStats& stats);

private:
    struct Vertex {
        Vector3 position;
        Color color;
        // 0 on one edge of the strip, 1 on the other.
        float across;
    };

    ShaderProgram program_;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<TrailRenderer::Point> points_;
};

}  // namespace engine::gl
