/*
 * Turns a mesh into a vertex and an index buffer recorded in one vertex array, ready for instanced
 * drawing. The constructor first picks the data: the mesh's own vertices, corners rebuilt per face
 * by Facet, or bare positions merged by Weld, the last two finding duplicates through hash maps.
 * Every route keeps one index per source index, so a single count serves all kinds. The buffers
 * are then filled and their layout described while the vertex array is bound.
 */
#include "engine/render/gl/GpuMesh.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

namespace engine::gl {

namespace {

// 20 bytes: the normal packed in 10 bits a component (steps of 0.002, finer than any change of
// light a screen shows), which keeps the faceted copies' extra corners cheap.
struct Vertex {
    float position[3];
    std::uint32_t normal;
    std::uint8_t color[4];

    // Compares every member, colour included, so corners merge only when nothing about them
    // differs.
    bool operator==(const Vertex&) const = default;
};

std::size_t HashPosition(const float (&p)[3], std::size_t seed) {
    for (float x : p)
        seed = seed * 1000003u ^ std::hash<float>()(x);
    return seed;
}

// Colour is left out of the hash: vertices that differ only in colour share a bucket and are told
// apart by ==.
struct VertexHash {
    std::size_t operator()(const Vertex& v) const {
        return HashPosition(v.position, std::hash<std::uint32_t>()(v.normal));
    }
};

struct PositionHash {
    std::size_t operator()(const Vector3& p) const {
        const float coordinates[3] = {p.x, p.y, p.z};
        return HashPosition(coordinates, 0);
    }
};

// Clamping first keeps the result within 0 to 255; 0.5 becomes 127.5 and rounds to 128.
std::uint8_t Byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}

// A signed normalised 10-bit component in GL_INT_2_10_10_10_REV.
std::uint32_t Packed(float component) {
    // 1 becomes 511 and -1 becomes -511, whose low ten bits are 513; the mask stops the sign bits
    // from spilling into the neighbouring components.
    long value = std::lround(Clamp(component, -1.0f, 1.0f) * 511.0f);
    return static_cast<std::uint32_t>(value) & 0x3ffu;
}

// The normal is passed in because Facet replaces the mesh's own. A mesh with colours needs one for
// each position.
Vertex MakeVertex(const Mesh& mesh, std::uint32_t index, const Vector3& n) {
    const Vector3& p = mesh.positions()[index];
    Color c = mesh.colors().empty() ? colors::White : mesh.colors()[index];
    return {{p.x, p.y, p.z},
            Packed(n.x) | Packed(n.y) << 10 | Packed(n.z) << 20,
            {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
}

// Every triangle gets corners carrying its own normal, turned to the side its vertex normals
// face (a sliver with no area keeps their mean). Triangles in one plane, such as the two
// halves of a box's side, still share the corners they have in common.
void Facet(const Mesh& mesh, std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
    std::unordered_map<Vertex, std::uint32_t, VertexHash> seen;
    const std::vector<std::uint32_t>& source = mesh.indices();
    indices.reserve(source.size());
    // Reads three indices at a time, so the index count must be a multiple of three.
    for (std::size_t i = 0; i < source.size(); i += 3) {
        const std::uint32_t corners[3] = {source[i], source[i + 1], source[i + 2]};
        const Vector3& a = mesh.positions()[corners[0]];
        Vector3 smooth =
            mesh.normals()[corners[0]] + mesh.normals()[corners[1]] + mesh.normals()[corners[2]];
        Vector3 face = Cross(mesh.positions()[corners[1]] - a, mesh.positions()[corners[2]] - a);
        // The cross product's direction depends on the winding. Only the normal is flipped here;
        // the corners keep their order.
        if (Dot(face, smooth) < 0.0f) face = -face;
        Vector3 normal = Normalized(Dot(face, face) > 0.0f ? face : smooth);
        for (std::uint32_t corner : corners) {
            Vertex vertex = MakeVertex(mesh, corner, normal);
            // The candidate number is the slot the vertex would take if appended. When an equal
            // vertex exists, try_emplace keeps the old entry and its number is reused. Packed
            // normals help here, since tiny float differences between coplanar triangles often
            // round away.
            auto [at, added] =
                seen.try_emplace(vertex, static_cast<std::uint32_t>(vertices.size()));
            if (added) vertices.push_back(vertex);
            indices.push_back(at->second);
        }
    }
}

// Each distinct position once.
void Weld(const Mesh& mesh, std::vector<Vector3>& positions, std::vector<std::uint32_t>& indices) {
    // Normals and colours play no part, so a cube whose sides have separate corners shrinks from
    // 24 vertices to 8.
    std::unordered_map<Vector3, std::uint32_t, PositionHash> seen;
    indices.reserve(mesh.indices().size());
    for (std::uint32_t index : mesh.indices()) {
        const Vector3& p = mesh.positions()[index];
        auto [at, added] = seen.try_emplace(p, static_cast<std::uint32_t>(positions.size()));
        if (added) positions.push_back(p);
        indices.push_back(at->second);
    }
}

}  // namespace

GpuMesh::GpuMesh(const Mesh& mesh, Kind kind)
    : indexCount_(static_cast<GLsizei>(mesh.indices().size())) {
    std::vector<Vertex> vertices;
    std::vector<Vector3> positions;
    std::vector<std::uint32_t> ownIndices;
    if (kind == Kind::Faceted) {
        Facet(mesh, vertices, ownIndices);
    } else if (kind == Kind::Shape) {
        Weld(mesh, positions, ownIndices);
    } else {
        vertices.reserve(mesh.positions().size());
        for (std::size_t i = 0; i < mesh.positions().size(); ++i) {
            vertices.push_back(MakeVertex(mesh, static_cast<std::uint32_t>(i), mesh.normals()[i]));
        }
    }
    // Smooth uses the mesh's index list directly, without a copy.
    const std::vector<std::uint32_t>& indices = kind == Kind::Smooth ? mesh.indices() : ownIndices;
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array must be bound first: it records the index buffer's binding, and each
    // attribute pointer below captures the vertex buffer bound at that moment.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    // Shape enables no normal or colour attribute and packs its positions tightly.
    if (kind == Kind::Shape) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(Vector3)),
                     positions.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STATIC_DRAW);
        constexpr GLsizei stride = sizeof(Vertex);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        // The packed format requires a size of 4; its top two bits stay zero. GL_TRUE scales the
        // integers back to -1..1.
        glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                              at(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, color)));
    }
    // Attributes 3 to 11 advance once per instance instead of once per vertex.
    for (GLuint i = 0; i < kInstanceAttributes; ++i) {
        glEnableVertexAttribArray(kFirstInstanceAttribute + i);
        glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
    }
    // Unbinding keeps later index buffer bindings from altering this mesh's vertex array.
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void GpuMesh::DrawInstances(int count) const {
    // The null pointer means offset zero in the index buffer that the bound vertex array recorded.
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace engine::gl
