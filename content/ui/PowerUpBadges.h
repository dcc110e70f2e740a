#pragma once

namespace engine {
class Transform;
}

namespace game {
class PowerUpUI;
}

namespace content {

class UiBuilder;

// The badges of the power-ups in effect, under the score on the left: each an icon of its kind
// in a ring that empties as the effect runs out.
void BuildPowerUpBadges(const UiBuilder& ui, engine::Transform& hud, game::PowerUpUI& badges);

}  // namespace content
