/*
 * Multiplies a graphic's own colour by the current tint of a Button beside it.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace engine {

Color Graphic::DrawColor() const {
    Ref<Button> button = GetComponent<Button>();
    return button ? color * button->tint() : color;
}

}  // namespace engine
