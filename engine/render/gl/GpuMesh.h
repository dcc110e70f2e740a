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

    // Smooth keeps the mesh's own vertices and normals. Faceted gives every triangle corners of
    // its own carrying the triangle's normal, for the flat-shaded look: a shader then needs no
    // screen-space slopes to find a face's normal, which a software rasteriser pays per pixel.
    enum class Normals { Smooth, Faceted };

    explicit GpuMesh(const Mesh& mesh, Normals normals = Normals::Smooth);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Bind() const { glBindVertexArray(vertexArray_); }
    // Draws `count` instances; the mesh must be bound.
    void DrawInstances(int count) const;
    int triangleCount() const { return vertexCount_ / 3; }

private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    // 0 for a faceted copy, whose corners are drawn in order.
    GLuint indexBuffer_ = 0;
    // Corners drawn: indices, or vertices when there are none.
    GLsizei vertexCount_ = 0;
};

}  // namespace engine::gl
