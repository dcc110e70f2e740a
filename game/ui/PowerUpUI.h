#pragma once

#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class GameData;

// The HUD's badges of the power-ups in effect: one per effect running on the boy, in a row, each
// with a ring that empties as the effect's time of play runs out.
class PowerUpUI : public engine::Behaviour {
public:
    // One badge per kind, in the order of the kinds' rows (PowerUpRows).
    std::vector<engine::Ref<engine::RectTransform>> icons;
    // The radial ring of each badge.
    std::vector<engine::Ref<engine::Image>> rings;
    // Where the first badge in effect stands, and the step to the next one (reference units).
    engine::Vector2 firstPosition{0.0f};
    engine::Vector2 spacing{0.0f};

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<GameData> gameData;
};

}  // namespace game
