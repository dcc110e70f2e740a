#pragma once

#include "engine/scene/Prefab.h"

namespace game {
class PowerUpsManager;
}

namespace content {

// The three power-up pickups, each a floating, slowly turning icon with a glow and a shadow on
// the sand, read at phone size: a big bat, a whirlwind, two little figures. Their trigger sits on
// a layer only the boy and his bat reach.
engine::Prefab BigBatPickup();
engine::Prefab SuperSpinPickup();
engine::Prefab ClonesPickup();

// Gives the manager its pickups and its tuning.
void SetUpPowerUps(game::PowerUpsManager& powerUps);

}  // namespace content
