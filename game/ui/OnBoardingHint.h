#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
}

namespace game {

class GameData;

// On the drag hint: swings a finger from side to side and hides the hint once the player has
// dragged as far as it takes to move the boy, after showTime seconds, or when the round stops
// (so it never covers the buttons of the screen that follows).
class OnBoardingHint : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> finger;
    // Canvas units either side of the finger's resting place.
    float swingWidth = 220.0f;
    float swingPeriod = 1.4f;
    float showTime = 4.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    bool Dragged();

    engine::Ref<GameData> gameData;
    float elapsed = 0.0f;
    float fingerRestX = 0.0f;
    bool pressedWhileShown = false;
    float pressX = 0.0f;
};

}  // namespace game
