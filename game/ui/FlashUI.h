#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// Starts the full-screen flash; the flash object runs and ends it itself (see Flash).
class FlashUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> flash;

    // A flash already running goes on undisturbed.
    void Flash();
};

}  // namespace game
