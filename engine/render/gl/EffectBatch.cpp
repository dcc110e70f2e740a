/*
 * Gathers quads and trail strips into one vertex and one index buffer and draws them in runs that
 * share a texture and blend mode. AddQuads and AddStrip write vertices and return a piece number;
 * Queue, called in drawing order, writes that piece's indices and returns the run it landed in.
 * Upload then sends both arrays, and after Begin each run is drawn by DrawRun. Clear makes earlier
 * piece and run numbers invalid. Textures are held by pointer, so they must live until their runs
 * are drawn.
 */
#include "engine/render/gl/EffectBatch.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/render/gl/FrameUniforms.h"
#include "engine/render/gl/RenderStats.h"
#include "engine/scene/Transform.h"

namespace engine::gl {

namespace {

// The fragment stage multiplies the texture in later, giving texel x colour x (1 - fog) + fog
// colour x fog, which is a mix towards the fog colour.
const char* kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aAcross;
uniform float uAdditive;
out vec2 vUv;
out vec4 vColor;
out vec3 vFogTint;
out float vAcross;

void main() {
    vUv = aUv;
    vAcross = aAcross;
    // Fogged glows fade away; fogged smoke takes the fog's colour. Both scale the colour by
    // what the fog leaves, and smoke adds the fog's own share, so the vertices fold the fog in.
    float fog = FogAmount(aPosition);
    vColor = vec4(aColor.rgb * (1.0 - fog), aColor.a);
    vFogTint = uAdditive > 0.5 ? vec3(0.0) : uFogColor.rgb * fog;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The cube keeps the fade near the rim: halfway from the middle to an edge, at vAcross 0.25, edge
// is 0.5 and 0.875 of the alpha remains.
const char* kEffectFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vFogTint;
in float vAcross;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;

void main() {
    vec4 color = texture(uTexture, vUv);
    // Trails fade towards their edges; quads sit at 0.5, where nothing fades.
    float edge = abs(vAcross * 2.0 - 1.0);
    float alpha = color.a * vColor.a * (1.0 - edge * edge * edge);
    fragColor = vec4(color.rgb * vColor.rgb + vFogTint, alpha);
}
)";

// Orphans the buffer's storage (the GPU may still read last frame's) and sends `data`.
template <class T>
void Send(GLenum target, GLuint buffer, const std::vector<T>& data, std::size_t& capacity) {
    glBindBuffer(target, buffer);
    std::size_t bytes = data.size() * sizeof(T);
    if (bytes > capacity) capacity = bytes * 2;
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data.data());
}

}  // namespace

EffectBatch::EffectBatch()
    : program_("effect", std::string(kFrameGlsl) + kEffectVertex,
               std::string(kFrameGlsl) + kEffectFragment),
      additive_(program_.Uniform("uAdditive")) {
    program_.BindBlock("Frame", kFrameBinding);
    program_.BindSampler("uShadowMap", kShadowMapUnit);
    program_.BindSampler("uTexture", 0);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // This binding is recorded in the vertex array, as are the attribute pointers below with the
    // vertex buffer bound above. Upload replaces only the storage of these buffers, so the setup
    // stays valid.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLsizei stride = sizeof(Vertex);
    auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, across)));
    glBindVertexArray(0);
}

EffectBatch::~EffectBatch() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void EffectBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    pieces_.clear();
    runs_.clear();
}

int EffectBatch::AddQuads(const std::vector<Billboard>& quads, const GpuTexture& texture,
                          bool additive) {
    // -1 means nothing was added and must not be passed to Queue.
    if (quads.empty()) return -1;
    auto first = static_cast<std::uint32_t>(vertices_.size());
    for (const Billboard& quad : quads) {
        // Bottom-left, bottom-right, top-left, top-right.
        for (int corner = 0; corner < 4; ++corner) {
            // Bit 0 chooses right and bit 1 up, the corner order that Queue's quad indices rely
            // on.
            float x = static_cast<float>(corner & 1);
            float y = static_cast<float>(corner >> 1);
            vertices_.push_back(
                {quad.center + quad.halfRight * (x * 2.0f - 1.0f) + quad.halfUp * (y * 2.0f - 1.0f),
                 quad.color,
                 {x > 0.0f ? quad.uvRect.z : quad.uvRect.x,
                  y > 0.0f ? quad.uvRect.w : quad.uvRect.y},
                 0.5f});
        }
    }
    pieces_.push_back(
        {first, static_cast<std::uint32_t>(vertices_.size()) - first, false, &texture, additive});
    return static_cast<int>(pieces_.size()) - 1;
}

int EffectBatch::AddStrip(const TrailRenderer& trail, double now, const Vector3& cameraPosition,
                          const GpuTexture& white) {
    // The recorded points that have not expired, oldest first, then the object itself.
    points_.clear();
    for (const TrailRenderer::Point& point : trail.points()) {
        if (now - point.time < trail.time) points_.push_back(point);
    }
    Vector3 head = trail.transform().position();
    // The last recorded point can lag behind the object, so the strip is closed up to it. A head
    // within 1e-4 of that point is left out, as a zero-length piece has no direction.
    if (points_.empty() || Distance(points_.back().position, head) > 1e-4f) {
        points_.push_back({head, now});
    }
    if (points_.size() < 2) return -1;
    auto first = static_cast<std::uint32_t>(vertices_.size());
    Vector3 side(0.0f);
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Vector3& p = points_[i].position;
        // Direction runs from the previous point to the next, which smooths corners; the two end
        // points use their single neighbour.
        Vector3 along = points_[std::min(i + 1, points_.size() - 1)].position -
                        points_[i > 0 ? i - 1 : 0].position;
        // At right angles to both the trail and the view line, so the ribbon turns its flat side
        // to the camera.
        Vector3 across = Normalized(Cross(along, cameraPosition - p));
        // Keep the last good side where the trail runs straight at the camera.
        if (across != Vector3(0.0f)) side = across;
        float age = trail.time > 0.0f
                        ? Clamp01(static_cast<float>(now - points_[i].time) / trail.time)
                        : 1.0f;
        Vector3 offset = side * (trail.WidthAt(age) * 0.5f);
        Color color = trail.ColorAt(age);
        // Both edges sample the middle of the white texture, so the trail's own colour shows; 0.0
        // and 1.0 are the positions across that the shader fades to nothing.
        vertices_.push_back({p - offset, color, {0.5f, 0.5f}, 0.0f});
        vertices_.push_back({p + offset, color, {0.5f, 0.5f}, 1.0f});
    }
    pieces_.push_back(
        {first, static_cast<std::uint32_t>(vertices_.size()) - first, true, &white, false});
    return static_cast<int>(pieces_.size()) - 1;
}

int EffectBatch::Queue(int index, bool afterOther) {
    const Piece& piece = pieces_[static_cast<std::size_t>(index)];
    auto firstIndex = static_cast<std::uint32_t>(indices_.size());
    if (piece.strip) {
        // Neighbouring triangles share two vertices: three points make six vertices and four
        // triangles. Spelled out as a list, strips can share a draw call with quads.
        for (std::uint32_t i = 0; i + 2 < piece.vertexCount; ++i) {
            std::uint32_t v = piece.firstVertex + i;
            indices_.insert(indices_.end(), {v, v + 1, v + 2});
        }
    } else {
        for (std::uint32_t v = piece.firstVertex; v < piece.firstVertex + piece.vertexCount;
             v += 4) {
            indices_.insert(indices_.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
        }
    }
    auto count = static_cast<std::uint32_t>(indices_.size()) - firstIndex;
    // Indices are only appended, so the last run ends where this piece begins and can grow by
    // `count`. The same run number can thus come back for several pieces, and drawing it once
    // draws them all. afterOther forces a new run, so that other drawing can come between.
    if (!afterOther && !runs_.empty() && runs_.back().texture == piece.texture &&
        runs_.back().additive == piece.additive) {
        runs_.back().indexCount += count;
    } else {
        runs_.push_back({firstIndex, count, piece.texture, piece.additive});
    }
    return static_cast<int>(runs_.size()) - 1;
}

void EffectBatch::Upload() {
    Send(GL_ARRAY_BUFFER, vertexBuffer_, vertices_, vertexCapacity_);
    // The index buffer belongs to the vertex array, so it is bound through it.
    glBindVertexArray(vertexArray_);
    Send(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_, indices_, indexCapacity_);
    glBindVertexArray(0);
}

void EffectBatch::Begin() {
    program_.Use();
    glBindVertexArray(vertexArray_);
}

void EffectBatch::DrawRun(int index, RenderStats& stats) {
    const Run& run = runs_[static_cast<std::size_t>(index)];
    run.texture->Bind(0);
    glUniform1f(additive_, run.additive ? 1.0f : 0.0f);
    glBlendFunc(GL_SRC_ALPHA, run.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    // With an index buffer bound, the last argument is a byte offset: a run starting at index 6
    // begins at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(run.firstIndex * sizeof(std::uint32_t)));
    stats.drawCalls += 1;
    stats.triangles += static_cast<int>(run.indexCount / 3);
}

}  // namespace engine::gl
