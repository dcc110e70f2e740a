#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Camera;

// A window on the canvas onto what `camera` sees: the UI draws the camera's picture in this
// element's rectangle, in the element's turn, so the graphics before it lie behind the picture
// and those after it over it. The camera should not be the main one and should see only its
// own layers (a showroom stage), or the scene would be drawn twice.
class SceneView final : public Graphic {
public:
    Ref<Camera> camera;
};

}  // namespace engine
