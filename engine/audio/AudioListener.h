#pragma once

#include "engine/scene/Component.h"

namespace engine {

// The ears of the scene, usually on the main camera: one-shots are panned and faded relative
// to its transform. While `mute` is set nothing new plays (the game's sound toggle).
class AudioListener final : public Component {
public:
    bool mute = false;
};

}  // namespace engine
