/*
 * Draws the sky by giving each pixel a world direction and colouring it by height and nearness to
 * the sun. The constructor builds the program once; Draw then hands over the inverse
 * view-projection and issues one triangle. The shader subtracts the Frame block's camera position
 * from points made with that matrix, so both must describe the same camera.
 */
#include "engine/render/gl/Sky.h"

#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/render/gl/FrameUniforms.h"
#include "engine/render/gl/RenderStats.h"

namespace engine::gl {

namespace {

const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
// The far plane's point less the camera, both homogeneous: linear across the screen, so the
// vertices work it out once and every pixel only normalises it. The far point's w is positive
// in front of the camera, so the direction keeps its sign.
out vec3 vDirection;

void main() {
    vec2 clip = FullScreenCorner();
    vec4 far = uInverseViewProjection * vec4(clip, 1.0, 1.0);
    vDirection = far.xyz - uCamera.xyz * far.w;
    gl_Position = vec4(clip, 1.0, 1.0);
}
)";

// A direction with y = 0.1 gives height 0.25, whose root is 0.5: already half way to the top
// colour. From y = 0.4 up the gradient is all top colour, below the horizon all horizon colour.
// The disc is full within about 1.8 degrees of the light and gone past about 2.6.
const char* kSkyFragment = R"(
in vec3 vDirection;
layout(location = 0) out vec4 fragColor;

void main() {
    vec3 direction = normalize(vDirection);
    // Most of the gradient happens low down, where a game camera sees the sky.
    float height = clamp(direction.y * 2.5, 0.0, 1.0);
    vec3 color = mix(uSkyHorizon.rgb, uSkyTop.rgb, sqrt(height));
    if (uLightDirection.w > 0.0) {
        // The glow's 6th and 48th powers by squaring: pow() costs an exp and a log a pixel.
        float toSun = max(dot(direction, uLightDirection.xyz), 0.0);
        float toSun2 = toSun * toSun;
        float toSun6 = toSun2 * toSun2 * toSun2;
        float toSun48 = toSun6 * toSun6;
        toSun48 *= toSun48;
        toSun48 *= toSun48;
        float glow = uSkyTop.w * (0.35 * toSun6 + 0.45 * toSun48);
        float disc = smoothstep(0.9990, 0.9995, toSun);
        color += uLightColor.rgb * (glow + disc) * smoothstep(-0.05, 0.05, uLightDirection.y);
    }
    fragColor = vec4(color, 1.0);
}
)";

}  // namespace

// Members initialise in declaration order, so program_ exists before its uniform is looked up.
Sky::Sky()
    : program_("sky", std::string(kFrameGlsl) + FullScreenPass::kTriangleGlsl + kSkyVertex,
               std::string(kFrameGlsl) + kSkyFragment),
      inverseViewProjection_(program_.Uniform("uInverseViewProjection")) {
    program_.BindBlock("Frame", kFrameBinding);
    program_.BindSampler("uShadowMap", kShadowMapUnit);
}

void Sky::Draw(const Matrix4x4& inverseViewProjection, RenderStats& stats) {
    program_.Use();
    glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
    triangle_.DrawTriangle();
    stats.drawCalls += 1;
}

}  // namespace engine::gl
