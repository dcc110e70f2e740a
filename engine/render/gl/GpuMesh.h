#pragma once

#include "engine/render/gl/GlApi.h"

#include "engine/render/Mesh.h"

namespace engine::gl {

// The GPU copy of a mesh: positions (attribute 0), normals (1, 10 bits a component) and colours
// (2, white where the mesh has none), with its triangles. Attributes from kFirstInstanceAttribute
// on are switched on for per-instance data, which the drawing pass points at its own buffer before
// each draw.
class GpuMesh {
public:
    static constexpr GLuint kFirstInstanceAttribute = 3;
    static constexpr GLuint kInstanceAttributes = 9;

    // Smooth keeps the mesh's own vertices and normals. Faceted gives every triangle corners of
    // its own carrying the triangle's normal, for the flat-shaded look: a shader then needs no
    // screen-space slopes to find a face's normal, which a software rasteriser pays per pixel.
    // Shape has positions only, each corner shared by all the triangles that meet there: the
    // fewest vertices to shade for a shadow map, whatever the mesh's normals.
    enum class Kind { Smooth, Faceted, Shape };

    explicit GpuMesh(const Mesh& mesh, Kind kind = Kind::Smooth);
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
