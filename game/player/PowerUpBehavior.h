#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Collider;
}

namespace game {

class GameCore;
class GameData;

// A power-up pickup lying on the island. Whatever reaches its trigger takes it: the scene's
// layers decide who can (the boy, his bat, his clones; never a ball). While the boy is down it
// stays lying: the effects need a boy standing, with his bat in his hands.
class PowerUpBehavior : public engine::Behaviour {
public:
    // The kind's code (PowerUpCode); a code of no kind is taken without effect.
    int buffCode = 0;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<GameCore> gameCore;
    engine::Ref<GameData> gameData;
};

}  // namespace game
