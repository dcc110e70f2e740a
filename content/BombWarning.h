#pragma once

#include <optional>

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Rigidbody;
}

namespace game {
class Ball;
class GameData;
}  // namespace game

namespace content {

// A pulsing ring on the ground where an incoming bomb is headed: on the line the boy stands
// on, where the bomb's flight crosses it. The bomb bends toward its aim on the way in, so the
// ring is placed afresh every frame and settles on the spot. It goes once the bomb has met the
// bat or the boy, or flies off the line.
class BombWarning : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ring;
    // One pulse of the ring, and how much it swells.
    float pulseSeconds = 0.45f;
    float pulseSwell = 0.2f;
    // Just over the sand, so the ring never flickers into it.
    float aboveGround = 0.06f;

    // Where a ball at `position` flying with `velocity` crosses the depth `depth`, brought down
    // to `groundHeight`; none while it flies along that line or away from it.
    static std::optional<engine::Vector3> LandingPoint(const engine::Vector3& position,
                                                       const engine::Vector3& velocity, float depth,
                                                       float groundHeight);

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<game::Ball> ball;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<game::GameData> gameData;
    float elapsed = 0.0f;
};

}  // namespace content
