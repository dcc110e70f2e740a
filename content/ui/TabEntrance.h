#pragma once

#include <functional>

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace content {

// Slides its element in from the side each time it is shown and settles it with a small
// overshoot at its place; `onArrived` runs once it has settled, as an animation's last event.
class TabEntrance : public engine::Behaviour {
public:
    float seconds = 0.5f;
    // Where the slide starts, in canvas units from the resting place.
    engine::Vector2 from{1100.0f, 0.0f};
    std::function<void()> onArrived;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Place(float t);

    engine::Vector2 rest{0.0f};
    float elapsed = 0.0f;
    bool arrived = false;
};

}  // namespace content
