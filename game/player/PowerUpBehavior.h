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
    // The codes of the three kinds; any other code is taken without effect.
    static constexpr int kBigBat = 0;
    static constexpr int kSuperSpin = 1;
    static constexpr int kClones = 2;

    int buffCode = kBigBat;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<GameCore> gameCore;
    engine::Ref<GameData> gameData;
};

}  // namespace game
