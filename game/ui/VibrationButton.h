#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

namespace game {

class GameData;

// The vibration toggle's tint and its "off" mark, following the profile's vibration setting.
// The scene calls UpdateButton after the toggle's own press handler, since the screen
// controller refreshes only the sound toggle.
class VibrationButton : public engine::Behaviour {
public:
    engine::Ref<engine::Image> vibrationImage;
    engine::Color vibrationOnColor = engine::colors::White;
    engine::Color vibrationOffColor = engine::colors::White;
    // Shown while vibration is off.
    engine::Ref<engine::GameObject> vibrationOffMark;

    void OnEnable() override;

    void UpdateButton();

private:
    engine::Ref<GameData> gameData;
};

}  // namespace game
