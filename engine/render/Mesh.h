#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

// An axis-aligned box.
struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    Vector3 extents() const { return (max - min) * 0.5f; }
};

// Triangles with per-vertex normals, optional texture coordinates and optional colours.
// Renderers share meshes as std::shared_ptr<const Mesh>, so a mesh never changes once built and
// the GPU keeps one copy of it however many objects draw it.
//
// Winding: seen from outside, a triangle's corners run counter-clockwise, as they appear on
// screen. In our left-handed space that makes Cross(b - a, c - a) point into the surface: the
// outward face normal is Cross(c - a, b - a). The OpenGL backend's z flip turns this into
// OpenGL's usual counter-clockwise front faces.
class Mesh {
public:
    Mesh() = default;
    // Throws std::invalid_argument when the normals are not one per vertex, texture coordinates
    // or colours are neither empty nor one per vertex, the index count is not a multiple of 3 or
    // an index is out of range: a bad index would make the GPU read past the vertices.
    Mesh(std::vector<Vector3> positions, std::vector<Vector3> normals, std::vector<Vector2> uvs,
         std::vector<std::uint32_t> indices, std::vector<Color> colors = {});

    const std::vector<Vector3>& positions() const { return positions_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uvs() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    int vertexCount() const { return static_cast<int>(positions_.size()); }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    const Bounds& bounds() const { return bounds_; }

    // The same shape with every vertex colour multiplied by `color` (white where it had none).
    Mesh Tinted(const Color& color) const;
    // The same shape moved by `matrix`; normals follow its inverse transpose, and a mirroring
    // matrix reverses the triangles so they keep facing out.
    Mesh Transformed(const Matrix4x4& matrix) const;
    // Several shapes as one mesh, so a prop built of parts draws in one call. Colours are kept
    // when any part has them (white for parts without).
    static Mesh Combine(const std::vector<Mesh>& parts);

private:
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<std::uint32_t> indices_;
    std::vector<Color> colors_;
    Bounds bounds_;
};

}  // namespace engine
