#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
class World;
}  // namespace engine

// The small vocabulary every model of the game is built with: painted parts baked into one
// shared mesh per model (one draw call however many parts), and game objects placed in their
// parent's space.
namespace content::modeling {

using MeshPtr = std::shared_ptr<const engine::Mesh>;

// A value made on first use and shared by every copy: a template's meshes are made when it is
// first instantiated, not while the game starts.
template <class T>
class Lazy {
public:
    explicit Lazy(std::function<T()> make) : state_(std::make_shared<State>(std::move(make))) {}
    const T& get() const {
        if (!state_->value) state_->value = state_->make();
        return *state_->value;
    }

private:
    struct State {
        explicit State(std::function<T()> make) : make(std::move(make)) {}
        std::function<T()> make;
        std::optional<T> value;
    };
    std::shared_ptr<State> state_;
};

// A move, a turn (Euler degrees) and a scale, applied scale first.
engine::Matrix4x4 Trs(const engine::Vector3& position, const engine::Vector3& euler = {},
                      const engine::Vector3& scale = engine::Vector3(1.0f));

// `shape` painted in `color` and placed in its model.
engine::Mesh Part(const engine::Mesh& shape, const engine::Color& color,
                  const engine::Vector3& position = {}, const engine::Vector3& euler = {},
                  const engine::Vector3& scale = engine::Vector3(1.0f));

// The parts as one mesh that many renderers share.
MeshPtr Bake(const std::vector<engine::Mesh>& parts);

// Painted parts look: vertex colours under a white material, faceted, with a rim light that
// lifts them off the water.
engine::Material Painted(const std::string& name, float rim = 0.3f);
// The same look glowing: fire, lanterns, lava, perfect streaks.
engine::Material Glowing(const std::string& name, const engine::Color& color, float emission);

// A child of `parent` (or a root) at a local pose.
engine::GameObject& Node(engine::World& world, const std::string& name, engine::Transform* parent,
                         const engine::Vector3& position = {}, const engine::Vector3& euler = {},
                         const engine::Vector3& scale = engine::Vector3(1.0f));
// A child that draws `mesh` with `material`.
engine::MeshRenderer& Draw(engine::World& world, const std::string& name, engine::Transform& parent,
                           const MeshPtr& mesh, const engine::Material& material,
                           const engine::Vector3& position = {}, const engine::Vector3& euler = {},
                           const engine::Vector3& scale = engine::Vector3(1.0f));

// Free-form geometry: triangles given in any winding, each turned to face `outward` and painted
// one colour, for shapes the primitives do not cover (irregular islands, foam rings).
class MeshBuilder {
public:
    void Triangle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                  const engine::Color& color, const engine::Vector3& outward);
    // Two triangles over a, b, c, d in order round the quad.
    void Quad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
              const engine::Vector3& d, const engine::Color& color, const engine::Vector3& outward);
    engine::Mesh Build() const;

private:
    std::vector<engine::Vector3> positions_;
    std::vector<engine::Vector3> normals_;
    std::vector<engine::Color> colors_;
};

// A colour `amount` of the way to white (above 0) or to black (below 0).
engine::Color Shade(const engine::Color& color, float amount);

}  // namespace content::modeling
