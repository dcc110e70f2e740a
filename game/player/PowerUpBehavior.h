#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Collider;
}

namespace game {

class GameCore;
class GameData;

// A power-up pickup lying on the island. Whatever reaches its trigger takes it: the scene's
// layers decide who can (the boy, his bat, his clones; never a ball).
class PowerUpBehavior : public engine::Behaviour {
public:
    // 0 the big bat, 1 the super spin, 2 the clones; any other code is taken without effect.
    int buffCode = 0;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<GameCore> gameCore;
    engine::Ref<GameData> gameData;
};

}  // namespace game
