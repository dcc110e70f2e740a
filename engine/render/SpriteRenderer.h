#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// A textured quad centred on its object, alpha blended among the transparent objects.
class SpriteRenderer final : public Component {
public:
    // Null draws a plain quad in `color`.
    std::shared_ptr<const Sprite> sprite;
    Color color = colors::White;
    // In metres, before the transform's scale.
    Vector2 size{1.0f, 1.0f};
    // Turned to face the camera; otherwise the quad lies in the object's x-y plane.
    bool faceCamera = true;
    bool enabled = true;
};

}  // namespace engine
