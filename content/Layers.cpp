#include "content/Layers.h"

#include <utility>

#include "engine/physics/PhysicsWorld.h"

namespace content::layers {

void ConfigureCollisions(engine::PhysicsWorld& physics) {
    constexpr int kUsed[] = {kGround, kBall,       kBoy,      kBat,  kBorder, kBorderRock,
                             kShip,   kBattedBall, kShredder, kCoin, kPowerUp};
    // The pairs that touch; every other pair of used layers passes through each other.
    constexpr std::pair<int, int> kTouching[] = {
        // A ball meets the bat (a hit), the boy (a life), a side rock (out of play), the
        // shredder (gone) and, once it falls, the island.
        {kBall, kBat},
        {kBall, kBoy},
        {kBall, kBorderRock},
        {kBall, kShredder},
        {kBall, kGround},
        // The boy stops at his island's borders, collects coins and falls onto the island.
        {kBoy, kBorder},
        {kBoy, kCoin},
        {kBoy, kGround},
        // The boy or a sweep of his bat takes a power-up.
        {kBoy, kPowerUp},
        {kBat, kPowerUp},
        // The dropped bat lands on the island.
        {kBat, kGround},
        // Broken masts crash onto the decks.
        {kShip, kShip},
        // A batted ball flies through everything to its ship; on the onboarding level it drops
        // loose, bounces on the island and is taken by the shredder.
        {kBattedBall, kGround},
        {kBattedBall, kShredder},
        {kGround, kGround},
    };
    for (int a : kUsed) {
        for (int b : kUsed)
            physics.IgnoreLayerCollision(a, b, true);
    }
    for (auto [a, b] : kTouching)
        physics.IgnoreLayerCollision(a, b, false);
}

}  // namespace content::layers
