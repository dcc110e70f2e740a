#pragma once

#include "game/core/SceneContract.h"

namespace engine {
class PhysicsWorld;
}

// The scene's physics layers: which things may touch which.
namespace content::layers {

// Islands and the sea floor: what loose balls, a fallen boy and a dropped bat land on.
inline constexpr int kGround = 0;
// Balls and bombs on their way to the boy.
inline constexpr int kBall = 8;
// The boy's body.
inline constexpr int kBoy = 9;
// The bat, its sweet spot and its death collider.
inline constexpr int kBat = 10;
// The island's side triggers that stop the boy's slide.
inline constexpr int kBorder = 11;
// The rocks at the island's sides that knock passing balls out of play.
inline constexpr int kBorderRock = 12;
// Ship hulls and their masts.
inline constexpr int kShip = 13;
// Where the game moves a ball once the bat has hit it.
inline constexpr int kBattedBall = game::contract::kBattedBallLayer;
// The walls behind the boy and the sea floor that remove balls.
inline constexpr int kShredder = 15;
// Bridge coins.
inline constexpr int kCoin = 16;
// Power-up pickups: taken by the boy, his bat and his clones, never by a ball.
inline constexpr int kPowerUp = 17;
// The unlock screen's showroom: the display model, its plate and its own light, seen only by
// the showroom's camera (and it sees nothing else), so no level's weather reaches it.
inline constexpr int kShowroom = 20;

// Ignores every pair of the layers above except those that must meet.
void ConfigureCollisions(engine::PhysicsWorld& physics);

}  // namespace content::layers
