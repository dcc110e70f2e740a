#pragma once

#include "engine/render/gl/GlApi.h"

namespace engine::gl {

// One triangle over the whole viewport, for passes that shade every pixel the same way (the
// sky, the stretch of a scene drawn at a lower resolution). Its corners come from gl_VertexID,
// so it needs no vertex data: a vertex stage calls FullScreenCorner() from kCornerGlsl.
class FullScreenTriangle {
public:
    // The corner's clip-space position: (-1, -1), (3, -1) and (-1, 3), which covers -1..1.
    static constexpr const char* kCornerGlsl = R"(
vec2 FullScreenCorner() {
    return vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
}
)";

    FullScreenTriangle();
    ~FullScreenTriangle();
    FullScreenTriangle(const FullScreenTriangle&) = delete;
    FullScreenTriangle& operator=(const FullScreenTriangle&) = delete;

    // Draws it with whatever program is in use.
    void Draw() const;

private:
    // Core profiles draw nothing without a vertex array, even one with no attributes.
    GLuint emptyVertexArray_ = 0;
};

}  // namespace engine::gl
