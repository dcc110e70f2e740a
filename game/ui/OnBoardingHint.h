#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
}

namespace game {

class GameData;
class GameUI;

// On the drag hint: swings a finger from side to side until the player has dragged as far as it
// takes to move the boy, however long that takes: the lesson stays until it is learnt. It also
// hides when the round stops or a screen comes over it, so it never covers that screen's
// buttons.
class OnBoardingHint : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> finger;
    // Canvas units either side of the finger's resting place, and the s of one swing there
    // and back.
    float swingWidth = 220.0f;
    float swingPeriod = 1.4f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    bool Dragged();

    engine::Ref<GameData> gameData;
    engine::Ref<GameUI> gameUI;
    float elapsed = 0.0f;
    float fingerRestX = 0.0f;
    bool pressedWhileShown = false;
    float pressX = 0.0f;
};

}  // namespace game
