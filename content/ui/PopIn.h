#pragma once

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace content {

// Pops its element in each time it is shown: from small, a little past its size, then to its
// size. The size it has when shown is the one it settles at.
class PopIn : public engine::Behaviour {
public:
    float seconds = 0.3f;

    void OnEnable() override;
    void Update() override;

private:
    engine::Vector3 size{1.0f};
    float elapsed = 0.0f;
    bool done = true;
};

}  // namespace content
