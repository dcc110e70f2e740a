#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

namespace game {

class GameData;

// The sound toggle's picture and tint, following the profile's sound setting.
class SoundButton : public engine::Behaviour {
public:
    engine::Ref<engine::Image> soundImage;
    engine::Color soundOnColor = engine::colors::White;
    engine::Color soundOffColor = engine::colors::White;
    std::shared_ptr<const engine::Sprite> soundOn;
    std::shared_ptr<const engine::Sprite> soundOff;

    void OnEnable() override;

    void UpdateButton();

private:
    engine::Ref<GameData> gameData;
};

}  // namespace game
