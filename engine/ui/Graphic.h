#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// Something the canvas draws in its object's RectTransform: an Image or a Text.
class Graphic : public Component {
public:
    Color color = colors::White;
    // A disabled graphic is not drawn; its object and children are unaffected.
    bool enabled = true;

    // The colour to draw with: `color`, tinted by a Button on the same object.
    Color DrawColor() const;

protected:
    Graphic() = default;
};

}  // namespace engine
