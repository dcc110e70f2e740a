#pragma once

#include "content/Theme.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/scene/Prefab.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

// Every particle effect of the game. One-shot templates remove themselves when their last
// particle has died; the looping ones live on the object they are built under. All of them read
// at phone size: few, large, bright particles.
namespace content::effects {

// The puff and flash at a cannon's mouth when a ship fires.
engine::Prefab CannonSmoke();
// Sparks where the bat meets a ball, or a ball meets the boy.
engine::Prefab HitSparks();
// Splinters, flash and smoke where a batted ball lands on a ship.
engine::Prefab ShipHit();
// A bomb going off: fireball, smoke and sparks.
engine::Prefab Explosion();
// Where a ship goes down.
engine::Prefab WaterSplash();
// Stars round the boy as he picks up a coin.
engine::Prefab CoinPick();
// The whirlwind round the boy during the super spin.
engine::Prefab Hurricane();
// Each rise of a perfect streak, and the puff when it is lost.
engine::Prefab PerfectBurst();
engine::Prefab StreakLost();

// The markers a ball carries: a halo of its colour on the way in, sparkles once batted, and
// a golden glow on the level's last ball.
engine::Prefab IncomingMarker(const engine::Color& glow, float size);
engine::Prefab BattedMarker();
engine::Prefab LastHitMarker();

// Looping flames under `parent`, with a column of smoke when `smoky` (a burning ship, not a
// blazing bat); `active` false leaves them switched off.
engine::GameObject& Fire(engine::World& world, const char* name, engine::Transform& parent,
                         const engine::Vector3& position, float scale, bool smoky, bool active);
// A soft glow that stays on (the streak stages on the bat, lanterns).
engine::GameObject& Glow(engine::World& world, const char* name, engine::Transform& parent,
                         const engine::Vector3& position, const engine::Color& color, float size,
                         bool active);
// Sparks that keep flying off from within `spread` of `position` (the higher streak stages,
// a bomb's fuse).
engine::GameObject& Sparkles(engine::World& world, const char* name, engine::Transform& parent,
                             const engine::Vector3& position, const engine::Color& color,
                             float size, float spread, bool active);
// The theme's rain, snow, embers, fireflies or sprinkles round the main camera, under
// `parent`; nothing for a clear sky.
void AddWeather(engine::World& world, engine::Transform& parent, Weather weather,
                const engine::Color& color);

}  // namespace content::effects
