#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

namespace game {

// The onboarding level's single fill bar.
class OnBoardingBar : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> onBoardingBarTab;
    engine::Ref<engine::Image> progressStripe;

    void ActivateTab();
    void DeactivateTab();
    void UpdateProgress(float percent);
};

}  // namespace game
