/*
 * Maps a scoring moment to its worth with saturating products: a bomb taking 2 ships at level 3
 * with streak 4 gives (2 * 3) * (4 * 2) = 48.
 */
#include "game/flow/Points.h"

#include "engine/math/Mathf.h"

namespace game {

int Points(Scored what, int level, int perfect, int shipHits) {
    switch (what) {
        case Scored::OnboardingHit:
            return perfect;
        case Scored::BattedBall:
            return engine::SaturatingMultiply(level, perfect);
        case Scored::BombBurst:
            return engine::SaturatingMultiply(engine::SaturatingMultiply(shipHits, level),
                                              engine::SaturatingMultiply(perfect, 2));
    }
    return 0;
}

}  // namespace game
