#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"

namespace game {

class GameData;

// Short vibrations for the moments a player should feel in the hand: a batted ball, a perfect
// hit, a hurt and a bomb, each a pulse the scene sets, stronger as the moment matters more.
// Nothing vibrates while the player's vibration switch is off. Moments that land in the same
// frame (a perfect hit is also a batted ball) give only the strongest pulse.
class Vibrator : public engine::Behaviour {
public:
    struct Pulse {
        int milliseconds;
        float strength;  // 0 to 1
    };

    // Felt in order of weight: a batted ball is a tick a player can keep up with at the fastest
    // rate of fire (about 0.4 s apart), a perfect hit a firmer knock, a hurt a jolt and a bomb a
    // long full rumble, the one moment that ends a round.
    Pulse battedBall{20, 0.3f};
    Pulse perfectHit{35, 0.55f};
    Pulse hurt{80, 0.8f};
    Pulse bomb{200, 1.0f};

    void Awake() override;

    void BattedBall() { Vibrate(battedBall); }
    void PerfectHit() { Vibrate(perfectHit); }
    void Hurt() { Vibrate(hurt); }
    void Bomb() { Vibrate(bomb); }

private:
    void Vibrate(const Pulse& pulse);

    engine::Ref<GameData> gameData;
    std::int64_t lastFrame_ = -1;
    float lastStrength_ = 0.0f;
};

}  // namespace game
