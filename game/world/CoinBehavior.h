#pragma once

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class GameData;

// A bridge coin: grows in when it appears and is collected when the boy touches it.
class CoinBehavior : public engine::Behaviour {
public:
    float coinPopTimer = 0.5f;  // seconds a coin takes to pop up to its size

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine GrowIn();

    engine::Ref<GameData> gameData;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Vector3 startScale{1.0f};
};

}  // namespace game
