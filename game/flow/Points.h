#pragma once

// What a scoring moment is worth. Pure arithmetic, so the round controller only applies it.
namespace game {

enum class Scored {
    // A ball batted on the onboarding level: the streak alone, whatever the level.
    OnboardingHit,
    // A ball batted in a round: the level times the perfect streak.
    BattedBall,
    // A batted bomb bursting among the ships: each ship it takes is worth twice a batted ball.
    BombBurst,
};

// `level` and `perfect` are the round's level and perfect streak; `shipHits` counts the ships a
// bomb takes and is ignored for balls. Saturates at the int range rather than wrapping.
int Points(Scored what, int level, int perfect, int shipHits = 1);

}  // namespace game
