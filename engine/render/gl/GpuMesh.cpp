#include "engine/render/gl/GpuMesh.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

namespace engine::gl {

namespace {

struct Vertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
};

std::uint8_t Byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}

Vertex MakeVertex(const Vector3& p, const Vector3& n, const Color& c) {
    return {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
}

Color ColorOf(const Mesh& mesh, std::size_t vertex) {
    return mesh.colors().empty() ? colors::White : mesh.colors()[vertex];
}

// Three corners per triangle, each with the triangle's normal turned to the side its vertex
// normals face (a sliver with no area keeps their mean).
std::vector<Vertex> FacetedVertices(const Mesh& mesh) {
    std::vector<Vertex> vertices;
    vertices.reserve(mesh.indices().size());
    const std::vector<std::uint32_t>& indices = mesh.indices();
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const std::uint32_t corners[3] = {indices[i], indices[i + 1], indices[i + 2]};
        const Vector3& a = mesh.positions()[corners[0]];
        Vector3 smooth =
            mesh.normals()[corners[0]] + mesh.normals()[corners[1]] + mesh.normals()[corners[2]];
        Vector3 face = Cross(mesh.positions()[corners[1]] - a, mesh.positions()[corners[2]] - a);
        if (Dot(face, smooth) < 0.0f) face = -face;
        Vector3 normal = Normalized(Dot(face, face) > 0.0f ? face : smooth);
        for (std::uint32_t corner : corners) {
            vertices.push_back(MakeVertex(mesh.positions()[corner], normal, ColorOf(mesh, corner)));
        }
    }
    return vertices;
}

}  // namespace

GpuMesh::GpuMesh(const Mesh& mesh, Normals normals)
    : vertexCount_(static_cast<GLsizei>(mesh.indices().size())) {
    std::vector<Vertex> vertices;
    if (normals == Normals::Faceted) {
        vertices = FacetedVertices(mesh);
    } else {
        vertices.reserve(mesh.positions().size());
        for (std::size_t i = 0; i < mesh.positions().size(); ++i) {
            vertices.push_back(
                MakeVertex(mesh.positions()[i], mesh.normals()[i], ColorOf(mesh, i)));
        }
    }
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    if (normals == Normals::Smooth) {
        glGenBuffers(1, &indexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                     mesh.indices().data(), GL_STATIC_DRAW);
    }
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    for (GLuint i = 0; i < kInstanceAttributes; ++i) {
        glEnableVertexAttribArray(kFirstInstanceAttribute + i);
        glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
}

void GpuMesh::DrawInstances(int count) const {
    if (indexBuffer_ != 0) {
        glDrawElementsInstanced(GL_TRIANGLES, vertexCount_, GL_UNSIGNED_INT, nullptr, count);
    } else {
        glDrawArraysInstanced(GL_TRIANGLES, 0, vertexCount_, count);
    }
}

}  // namespace engine::gl
