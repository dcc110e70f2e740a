#pragma once

#include "engine/math/Types.h"
#include "engine/render/gl/FullScreenPass.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

struct RenderStats;

// The sky behind everything: a gradient from the horizon colour up to the top colour, with a
// glow and a disc round the sun, drawn as one full-screen triangle.
class Sky {
public:
    Sky();

    void Draw(const Matrix4x4& inverseViewProjection, RenderStats& stats);

private:
    ShaderProgram program_;
    GLint inverseViewProjection_;
    FullScreenPass triangle_;
};

}  // namespace engine::gl
