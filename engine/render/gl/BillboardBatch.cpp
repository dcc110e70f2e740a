/*
 * Draws textured quads by instancing: each Billboard is one instance, and the vertex shader makes
 * its four corners from the vertex number. A frame goes Clear, Add, Upload, Begin, then a Draw for
 * each range. Upload must see the final quads, since Draw reads only the GPU buffer.
 */
#include "engine/render/gl/BillboardBatch.h"

#include <cstddef>
#include <string>

#include "engine/render/gl/FrameUniforms.h"
#include "engine/render/gl/RenderStats.h"

namespace engine::gl {

namespace {

// Bit 0 of the vertex number picks right and bit 1 picks up, so vertex 2 is the top-left corner at
// aCenter - aHalfRight + aHalfUp. No attribute varies within a quad.
const char* kBillboardVertex = R"(
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec3 aHalfRight;
layout(location = 2) in vec3 aHalfUp;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aUvRect;
out vec2 vUv;
out vec4 vColor;
out float vFog;

void main() {
    // Four corners as a triangle strip: (0, 0), (1, 0), (0, 1), (1, 1).
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vec3 position = aCenter + aHalfRight * (corner.x * 2.0 - 1.0) + aHalfUp * (corner.y * 2.0 - 1.0);
    vUv = mix(aUvRect.xy, aUvRect.zw, corner);
    vColor = aColor;
    vFog = FogAmount(position);
    gl_Position = uViewProjection * vec4(position, 1.0);
}
)";

// Fading to black suits additive blending, where black adds nothing; the fog leaves alpha
// untouched in both cases.
const char* kBillboardFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform sampler2D uTexture;
uniform float uAdditive;
layout(location = 0) out vec4 fragColor;

void main() {
    vec4 color = texture(uTexture, vUv) * vColor;
    // Fogged glows fade away; fogged smoke takes the fog's colour.
    color.rgb = uAdditive > 0.5 ? color.rgb * (1.0 - vFog) : mix(color.rgb, uFogColor.rgb, vFog);
    fragColor = color;
}
)";

}  // namespace

BillboardBatch::BillboardBatch()
    : program_("billboard", std::string(kFrameGlsl) + kBillboardVertex,
               std::string(kFrameGlsl) + kBillboardFragment),
      additive_(program_.Uniform("uAdditive")) {
    program_.BindBlock("Frame", kFrameBinding);
    program_.BindSampler("uShadowMap", kShadowMapUnit);
    program_.BindSampler("uTexture", 0);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    for (GLuint attribute = 0; attribute < 5; ++attribute) {
        glEnableVertexAttribArray(attribute);
        // A divisor of 1 moves the attributes on once per quad, not once per corner. Their
        // pointers are left for Draw, which sets them for each range.
        glVertexAttribDivisor(attribute, 1);
    }
    glBindVertexArray(0);
}

BillboardBatch::~BillboardBatch() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &buffer_);
}

void BillboardBatch::Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    std::size_t bytes = quads_.size() * sizeof(Billboard);
    if (bytes > capacity_) capacity_ = bytes * 2;
    // Fresh storage each frame lets the GPU finish with last frame's quads undisturbed.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), quads_.data());
    }
}

void BillboardBatch::Begin() {
    program_.Use();
    glBindVertexArray(vertexArray_);
    // glVertexAttribPointer captures the buffer bound to GL_ARRAY_BUFFER, so Draw depends on this
    // binding as well as on the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
}

void BillboardBatch::Draw(int first, int count, const GpuTexture& texture, bool additive,
                          RenderStats& stats) {
    if (count <= 0) return;
    // The range is chosen by shifting each attribute's offset, since the draw call takes no first
    // instance: first = 3 skips three whole Billboards.
    auto at = [first](std::size_t member) {
        return reinterpret_cast<const void*>(static_cast<std::size_t>(first) * sizeof(Billboard) +
                                             member);
    };
    constexpr GLsizei stride = sizeof(Billboard);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Billboard, center)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Billboard, halfRight)));
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Billboard, halfUp)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Billboard, color)));
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Billboard, uvRect)));
    texture.Bind(0);
    glUniform1f(additive_, additive ? 1.0f : 0.0f);
    // Additive quads keep all of what lies behind them and add to it; the others cover it by their
    // alpha. The blend function stays set after the call.
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    stats.drawCalls += 1;
    stats.triangles += 2 * count;
}

}  // namespace engine::gl
