#pragma once

#include <vector>

#include "content/Theme.h"
#include "engine/math/Types.h"
#include "engine/render/Mesh.h"

namespace engine {
class Random;
}

// The island decorations, as parts to bake into an island's meshes. Each stands on the ground
// at `base` and is drawn in the theme's palette.
namespace content::props {

struct Parts {
    std::vector<engine::Mesh> painted;
    // Parts that glow in the dark: lava seams, lantern flames.
    std::vector<engine::Mesh> glowing;
};

// The theme's tree: a palm, a broadleaf jungle tree, a snowy pine, a basalt spire or a lollipop.
void Tree(Parts& parts, const Theme& theme, const engine::Vector3& base, float height, float yaw,
          engine::Random& random);
// Something small for the ground: a bush, a fern, a snow drift, a glowing crack, a gumdrop.
void Shrub(Parts& parts, const Theme& theme, const engine::Vector3& base, float size,
           engine::Random& random);
// A cluster of boulders.
void Rocks(Parts& parts, const Theme& theme, const engine::Vector3& base, float size,
           engine::Random& random);
// A crate and two barrels: castaways' stores.
void Stores(Parts& parts, const Theme& theme, const engine::Vector3& base, float yaw);
// A post with a glowing lantern, for the dark themes.
void Lantern(Parts& parts, const Theme& theme, const engine::Vector3& base);

}  // namespace content::props
