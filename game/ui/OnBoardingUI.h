#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// The drag hint at the start of a round. It hides itself (see OnBoardingHint).
class OnBoardingUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> onBoarding;

    void ShowOnBoarding();
};

}  // namespace game
