#pragma once

#include "engine/render/gl/GlApi.h"

#include "engine/render/Mesh.h"

namespace engine::gl {

// The GPU copy of a mesh: positions (attribute 0), normals (1) and colours (2, white where the
// mesh has none), with its triangles. Attributes from kFirstInstanceAttribute on are switched
// on for per-instance data, which the drawing pass points at its own buffer before each draw.
class GpuMesh {
public:
    static constexpr GLuint kFirstInstanceAttribute = 3;
    static constexpr GLuint kInstanceAttributes = 9;

    explicit GpuMesh(const Mesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Bind() const { glBindVertexArray(vertexArray_); }
    // Draws `count` instances; the mesh must be bound.
    void DrawInstances(int count) const;
    int triangleCount() const { return indexCount_ / 3; }

private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace engine::gl
