#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

namespace game {

// On the flash object: each activation fades the image from startColor to finishColor over
// flashTimer seconds, then switches the object off again.
class Flash : public engine::Behaviour {
public:
    float flashTimer = 0.3f;  // seconds the flash takes to fade
    engine::Ref<engine::Image> flash;
    engine::Color startColor = engine::colors::White;
    engine::Color finishColor = engine::colors::Clear;

    void OnEnable() override;

private:
    engine::Routine FadeOut();
};

}  // namespace game
