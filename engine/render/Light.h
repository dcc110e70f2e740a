#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// A directional light (the sun) shining along its transform's forward. The renderer uses the
// first enabled one on an active object.
class Light final : public Component {
public:
    bool enabled = true;
    Color color = ColorFromHex(0xFFF4E0);
    // A factor on the colour: 1 lights with the colour as it is.
    float intensity = 0.85f;
    bool shadows = true;
    // 0 to 1: how dark the shadows are (1 leaves only the ambient light).
    float shadowStrength = 0.65f;
};

}  // namespace engine
