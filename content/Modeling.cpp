/*
 * Turns simple shapes and free-form triangles into painted meshes, then places them in the scene
 * as game objects. Colour travels in the vertices: shapes are moved and tinted one by one, or
 * triangles gathered in a builder, and the results are merged into one immutable mesh held by
 * shared pointer. Drawing creates a posed child object and hands its renderer that pointer and a
 * material, so many objects can use the same geometry.
 */
#include "content/Modeling.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"

namespace content::modeling {

engine::Matrix4x4 Trs(const engine::Vector3& position, const engine::Vector3& euler,
                      const engine::Vector3& scale) {
    engine::Matrix4x4 matrix = glm::translate(engine::Matrix4x4(1.0f), position);
    // glm multiplies on the right, so the calls read in reverse of their effect: a point is
    // scaled, then turned, then moved. Reordering them would scale or turn the offset too.
    matrix = matrix * glm::mat4_cast(engine::Euler(euler));
    return glm::scale(matrix, scale);
}

engine::Mesh Part(const engine::Mesh& shape, const engine::Color& color,
                  const engine::Vector3& position, const engine::Vector3& euler,
                  const engine::Vector3& scale) {
    return shape.Transformed(Trs(position, euler, scale)).Tinted(color);
}

MeshPtr Bake(const std::vector<engine::Mesh>& parts) {
    return std::make_shared<const engine::Mesh>(engine::Mesh::Combine(parts));
}

engine::Material Painted(const std::string& name, float rim) {
    engine::Material material;
    material.name = name;
    material.flatShading = true;
    material.rim = rim;
    return material;
}

engine::Material Glowing(const std::string& name, const engine::Color& color, float emission) {
    engine::Material material = Painted(name, 0.1f);
    material.color = color;
    material.emission = emission;
    return material;
}

engine::GameObject& Node(engine::World& world, const std::string& name, engine::Transform* parent,
                         const engine::Vector3& position, const engine::Vector3& euler,
                         const engine::Vector3& scale) {
    engine::GameObject& object = world.scene().CreateGameObject(name, parent);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalRotation(engine::Euler(euler));
    object.transform().SetLocalScale(scale);
    return object;
}

engine::MeshRenderer& Draw(engine::World& world, const std::string& name, engine::Transform& parent,
                           const MeshPtr& mesh, const engine::Material& material,
                           const engine::Vector3& position, const engine::Vector3& euler,
                           const engine::Vector3& scale) {
    engine::GameObject& object = Node(world, name, &parent, position, euler, scale);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetMaterial(material);
    // Returned so that the caller can still adjust it, as the island's foam does to switch off its
    // shadows.
    return renderer;
}

void MeshBuilder::Triangle(const engine::Vector3& a, const engine::Vector3& b,
                           const engine::Vector3& c, const engine::Color& color,
                           const engine::Vector3& outward) {
    // Seen from outside the corners run counter-clockwise, which in our left-handed space puts
    // Cross(c - a, b - a) outward.
    engine::Vector3 normal = engine::Normalized(engine::Cross(c - a, b - a));
    // Only the sign counts, so `outward` may be rough and of any length. With a at the origin, b =
    // (1,0,0), c = (0,0,1) and outward up, the normal is (0,1,0) and the order stays; with b and c
    // exchanged it is (0,-1,0), so both order and normal are flipped.
    bool flip = engine::Dot(normal, outward) < 0.0f;
    const engine::Vector3& second = flip ? c : b;
    const engine::Vector3& third = flip ? b : c;
    for (const engine::Vector3* corner : {&a, &second, &third}) {
        positions_.push_back(*corner);
        normals_.push_back(flip ? -normal : normal);
        colors_.push_back(color);
    }
}

void MeshBuilder::Quad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                       const engine::Vector3& d, const engine::Color& color,
                       const engine::Vector3& outward) {
    // The split runs along a-c, so corners not given in order round the edge would make the
    // triangles overlap.
    Triangle(a, b, c, color, outward);
    Triangle(a, c, d, color, outward);
}

engine::Mesh MeshBuilder::Build() const {
    std::vector<std::uint32_t> indices(positions_.size());
    // Corners are never shared between triangles, which keeps each facet's own normal and colour,
    // so the indices simply count up.
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<std::uint32_t>(i);
    return engine::Mesh(positions_, normals_, {}, std::move(indices), colors_);
}

engine::Color Shade(const engine::Color& color, float amount) {
    engine::Color target = amount >= 0.0f ? engine::colors::White : engine::colors::Black;
    engine::Color shaded = engine::Lerp(color, target, amount >= 0.0f ? amount : -amount);
    // Blending may shift alpha towards the target's, so the original is put back. An amount of
    // -0.1 takes a channel of 0.6 to 0.54.
    shaded.a = color.a;
    return shaded;
}

}  // namespace content::modeling
