#pragma once

#include "engine/render/gl/GlApi.h"

#include "engine/math/Types.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

struct RenderStats;

// The sea at y = 0: one grid, fine near its centre and coarse towards the horizon, laid round
// the camera each frame. The vertex shader raises the waves from world position and time, so
// the surface stays put under the moving grid; the facets are shaded flat for the low-poly look,
// blended from shallow to deep colour, lit by the sun with glints and shadows, and fogged.
class Water {
public:
    Water();
    ~Water();
    Water(const Water&) = delete;
    Water& operator=(const Water&) = delete;

    // `center` is where the fine part of the grid goes; `radius` how far the sea reaches.
    void Draw(const Vector3& center, float radius, RenderStats& stats);
    // Whether the sea, drawn with the same centre and radius under waves `waveHeight` high,
    // covers every pixel of the view `inverseViewProjection` maps out of clip space, between
    // its near and far planes: then nothing behind it (the sky) can show. Conservative: false
    // whenever it cannot tell.
    static bool FillsView(const Matrix4x4& inverseViewProjection, const Vector3& center,
                          float radius, float waveHeight);

private:
    // The grid's centre (world x, z), moved in whole steps.
    static Vector2 GridCenter(const Vector3& center);

    ShaderProgram program_;
    GLint area_;
    // A square grid over [-1, 1] in x and z.
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace engine::gl
