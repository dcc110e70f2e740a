/*
 * Checks and stores triangle data, and derives new meshes from existing ones. Tinted, Transformed
 * and Combine read their sources, build fresh arrays and pass them through the checking
 * constructor, so a derived mesh meets the same rules and gets its own bounds. Because of those
 * rules the optional arrays must be filled for every vertex or left empty, which shapes how
 * Combine treats parts that differ.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/math/Vector.h"

namespace engine {

Mesh::Mesh(std::vector<Vector3> positions, std::vector<Vector3> normals, std::vector<Vector2> uvs,
           std::vector<std::uint32_t> indices, std::vector<Color> colors)
    : positions_(std::move(positions)),
      normals_(std::move(normals)),
      uvs_(std::move(uvs)),
      indices_(std::move(indices)),
      colors_(std::move(colors)) {
    // The checks read the members, since the parameters have been moved from by now.
    std::size_t count = positions_.size();
    if (normals_.size() != count) throw std::invalid_argument("mesh needs one normal per vertex");
    if (!uvs_.empty() && uvs_.size() != count) {
        throw std::invalid_argument("mesh texture coordinates must be one per vertex or none");
    }
    if (!colors_.empty() && colors_.size() != count) {
        throw std::invalid_argument("mesh colours must be one per vertex or none");
    }
    if (indices_.size() % 3 != 0) throw std::invalid_argument("mesh index count is not 3 x n");
    // With no vertices any index fails here, so an empty mesh has no triangles either.
    for (std::uint32_t index : indices_) {
        if (index >= count) {
            throw std::invalid_argument("mesh index " + std::to_string(index) + " is out of " +
                                        std::to_string(count) + " vertices");
        }
    }
    if (count > 0) {
        // Starts from a real vertex, not from zero, so a mesh lying away from the origin does not
        // get a box stretched to it. An empty mesh keeps the zero box.
        bounds_.min = bounds_.max = positions_.front();
        for (const Vector3& p : positions_) {
            bounds_.min = glm::min(bounds_.min, p);
            bounds_.max = glm::max(bounds_.max, p);
        }
    }
}

Mesh Mesh::Tinted(const Color& color) const {
    // Filling with the tint itself covers a mesh without colours, as white times the tint is the
    // tint.
    std::vector<Color> tinted(positions_.size(), color);
    for (std::size_t i = 0; i < colors_.size(); ++i)
        tinted[i] = colors_[i] * color;
    return Mesh(positions_, normals_, uvs_, indices_, std::move(tinted));
}

Mesh Mesh::Transformed(const Matrix4x4& matrix) const {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    positions.reserve(positions_.size());
    normals.reserve(normals_.size());
    // Under a scale of (2, 1, 1) the slope normal (1, 1, 0) must become (0.5, 1, 0), not (2, 1,
    // 0), to stay perpendicular to the surface. The 3x3 part leaves out translation, which must
    // not move directions.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    for (const Vector3& p : positions_)
        positions.push_back(Vector3(matrix * Vector4(p, 1.0f)));
    for (const Vector3& n : normals_)
        normals.push_back(Normalized(normalMatrix * n));
    std::vector<std::uint32_t> indices = indices_;
    // A negative determinant means mirroring, as with a scale of (-1, 1, 1). Swapping two corners,
    // (0, 1, 2) to (0, 2, 1), restores the winding.
    if (glm::determinant(glm::mat3(matrix)) < 0.0f) {
        for (std::size_t i = 0; i < indices.size(); i += 3)
            std::swap(indices[i + 1], indices[i + 2]);
    }
    return Mesh(std::move(positions), std::move(normals), uvs_, std::move(indices), colors_);
}

Mesh Mesh::Combine(const std::vector<Mesh>& parts) {
    bool anyColors = std::any_of(parts.begin(), parts.end(),
                                 [](const Mesh& part) { return !part.colors_.empty(); });
    // Texture coordinates survive only if every part that has vertices has them; otherwise all are
    // dropped, as there is no neutral value to fill in.
    bool allUvs = std::all_of(parts.begin(), parts.end(), [](const Mesh& part) {
        return !part.uvs_.empty() || part.positions_.empty();
    });
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    std::vector<Color> colors;
    for (const Mesh& part : parts) {
        // Must be taken before this part's vertices are appended. After a first part of 4
        // vertices, the second part's index 0 becomes 4.
        auto base = static_cast<std::uint32_t>(positions.size());
        positions.insert(positions.end(), part.positions_.begin(), part.positions_.end());
        normals.insert(normals.end(), part.normals_.begin(), part.normals_.end());
        if (allUvs) uvs.insert(uvs.end(), part.uvs_.begin(), part.uvs_.end());
        if (anyColors) {
            if (part.colors_.empty()) {
                colors.insert(colors.end(), part.positions_.size(), colors::White);
            } else {
                colors.insert(colors.end(), part.colors_.begin(), part.colors_.end());
            }
        }
        for (std::uint32_t index : part.indices_)
            indices.push_back(base + index);
    }
    return Mesh(std::move(positions), std::move(normals), std::move(uvs), std::move(indices),
                std::move(colors));
}

}  // namespace engine
