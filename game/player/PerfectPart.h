#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Collider;
}

namespace game {

class Ball;
class GameCore;
class GameData;

// The bat's sweet spot: a trigger that marks each ball passing through it, so the ball's own hit
// handling can tell a perfect hit from an ordinary one.
class PerfectPart : public engine::Behaviour {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Waits two physics steps, then treats the ball as a perfect hit (from behind, it bounces).
    void CheckHittedFromBackDelayed(Ball& ball);

private:
    engine::Routine CheckHittedFromBackAfterSteps(engine::Ref<Ball> ball);
    void CheckHittedFromBack(Ball& ball);

    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
};

}  // namespace game
