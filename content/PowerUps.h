#pragma once

#include "engine/scene/Prefab.h"

namespace game {
class PowerUpsManager;
}

namespace content {

// Gives the manager a pickup of every power-up kind, and its tuning. Each pickup is a floating,
// slowly turning icon with a glow and a shadow on the sand, read at phone size (a big bat, a
// whirlwind, two little figures); its trigger sits on a layer only the boy and his bat reach.
void SetUpPowerUps(game::PowerUpsManager& powerUps);

}  // namespace content
