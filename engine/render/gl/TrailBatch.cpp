/*
 * Turns recorded trail points into camera-facing ribbons and draws them from one shared vertex
 * buffer. A frame runs Clear, then AddStrip per trail, Upload once, Begin, and Draw per strip. The
 * caller notes size() before each AddStrip, as that is the `first` Draw needs beside the returned
 * count. AddStrip only fills CPU memory, so strips added after Upload are not in the buffer.
 */
#include "engine/render/gl/TrailBatch.h"

#include <cstddef>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/render/gl/FrameUniforms.h"
#include "engine/render/gl/RenderStats.h"
#include "engine/scene/Transform.h"

namespace engine::gl {

namespace {

const char* kTrailVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aAcross;
out float vFog;
out vec4 vColor;
out float vAcross;

void main() {
    vFog = FogAmount(aPosition);
    vColor = aColor;
    vAcross = aAcross;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kTrailFragment = R"(
in float vFog;
in vec4 vColor;
in float vAcross;
layout(location = 0) out vec4 fragColor;

void main() {
    float edge = abs(vAcross * 2.0 - 1.0);
    float soft = 1.0 - edge * edge * edge;
    fragColor = vec4(mix(vColor.rgb, uFogColor.rgb, vFog), vColor.a * soft);
}
)";

}  // namespace

TrailBatch::TrailBatch()
    : program_("trail", std::string(kFrameGlsl) + kTrailVertex,
               std::string(kFrameGlsl) + kTrailFragment) {
    program_.BindBlock("Frame", kFrameBinding);
    program_.BindSampler("uShadowMap", kShadowMapUnit);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this must come
    // first. Upload later resizes the same buffer object, which leaves the recorded attributes
    // valid.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, across)));
    glBindVertexArray(0);
}

TrailBatch::~TrailBatch() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &buffer_);
}

int TrailBatch::AddStrip(const TrailRenderer& trail, double now, const Vector3& cameraPosition) {
    // The recorded points that have not expired, oldest first, then the object itself.
    points_.clear();
    for (const TrailRenderer::Point& point : trail.points()) {
        if (now - point.time < trail.time) points_.push_back(point);
    }
    Vector3 head = trail.transform().position();
    // The recorder may already hold a point where the object is now; a second one there would add
    // a step of no length, which has no direction.
    if (points_.empty() || Distance(points_.back().position, head) > 1e-4f) {
        points_.push_back({head, now});
    }
    // Nothing has been appended yet, so a refused trail leaves vertices_ and later strips' offsets
    // as they were.
    if (points_.size() < 2) return 0;
    std::size_t first = vertices_.size();
    Vector3 side(0.0f);
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Vector3& p = points_[i].position;
        // The direction spans both neighbours, which smooths the bends: point 2 of 5 uses point 3
        // less point 1. At the ends the index is clamped, so the first point uses 1 less 0 and the
        // last 4 less 3.
        Vector3 along = points_[std::min(i + 1, points_.size() - 1)].position -
                        points_[i > 0 ? i - 1 : 0].position;
        Vector3 across = Normalized(Cross(along, cameraPosition - p));
        // Keep the last good side where the trail runs straight at the camera.
        if (across != Vector3(0.0f)) side = across;
        // Age runs from 0 at the head to 1 at expiry: with a time of 2 s, a point 0.5 s old has
        // age 0.25.
        float age = trail.time > 0.0f
                        ? Clamp01(static_cast<float>(now - points_[i].time) / trail.time)
                        : 1.0f;
        Vector3 offset = side * (trail.WidthAt(age) * 0.5f);
        Color color = trail.ColorAt(age);
        // Two vertices per point, edges alternating, is the order a triangle strip needs: 3 points
        // give 6 vertices and 4 triangles.
        vertices_.push_back({p - offset, color, 0.0f});
        vertices_.push_back({p + offset, color, 1.0f});
    }
    return static_cast<int>(vertices_.size() - first);
}

void TrailBatch::Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    std::size_t bytes = vertices_.size() * sizeof(Vertex);
    // Doubling leaves room to grow: 1000 bytes reserve 2000, so 1500 next frame still fit. Passing
    // null data below asks for fresh storage, so the driver need not wait for draws still reading
    // the old contents.
    if (bytes > capacity_) capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    }
}

void TrailBatch::Begin() {
    program_.Use();
    glBindVertexArray(vertexArray_);
    // Sets the blend factors but does not enable blending; that state is the caller's.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void TrailBatch::Draw(int first, int count, RenderStats& stats) {
    glDrawArrays(GL_TRIANGLE_STRIP, first, count);
    stats.drawCalls += 1;
    // Holds for one strip of at least three vertices; a count of 0 from AddStrip would take 2 off
    // the total.
    stats.triangles += count - 2;
}

}  // namespace engine::gl
