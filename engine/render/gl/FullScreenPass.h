#pragma once

#include "engine/render/gl/GlApi.h"

namespace engine::gl {

// Draws that cover the whole viewport and shade every pixel the same way (the sky, the stretch
// of a scene drawn at a lower resolution). Their corners come from gl_VertexID, so they need
// no vertex data: a vertex stage calls the corner function of the shape it draws.
class FullScreenPass {
public:
    // One triangle, the fewest vertices: FullScreenCorner() gives the clip-space position of
    // its corners (-1, -1), (3, -1) and (-1, 3), which cover -1..1.
    static constexpr const char* kTriangleGlsl = R"(
vec2 FullScreenCorner() {
    return vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
}
)";
    // Two triangles that make the viewport's rectangle: FullScreenQuadCorner() gives a corner
    // from (0, 0) to (1, 1). A software renderer (Mesa's llvmpipe) sees such a pair as a
    // rectangle and can fill it row by row instead of running the shader on 4 x 4 blocks.
    static constexpr const char* kQuadGlsl = R"(
vec2 FullScreenQuadCorner() {
    const vec2 corners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(0.0, 1.0),
                                    vec2(0.0, 1.0), vec2(1.0, 0.0), vec2(1.0, 1.0));
    return corners[gl_VertexID];
}
)";

    FullScreenPass();
    ~FullScreenPass();
    FullScreenPass(const FullScreenPass&) = delete;
    FullScreenPass& operator=(const FullScreenPass&) = delete;

    // Draw with whatever program is in use.
    void DrawTriangle() const;
    void DrawQuad() const;

private:
    // Core profiles draw nothing without a vertex array, even one with no attributes.
    GLuint emptyVertexArray_ = 0;
};

}  // namespace engine::gl
