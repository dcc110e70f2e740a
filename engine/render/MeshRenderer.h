#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a shared mesh at its object's transform with a material of its own.
class MeshRenderer final : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
    bool enabled = true;
    // Into the sun's shadow map; transparent materials never cast.
    bool castShadows = true;

    // This renderer's own material: changing it changes no other renderer.
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    // Copies `material` in, as a template's shared look is given to one object.
    void SetMaterial(const Material& material) { material_ = material; }

private:
    Material material_;
};

}  // namespace engine
