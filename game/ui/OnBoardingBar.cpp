/*
 * Shows, hides and fills the onboarding bar, handing the progress value to the image without
 * scaling or clamping it first.
 */
#include "game/ui/OnBoardingBar.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void OnBoardingBar::ActivateTab() {
    onBoardingBarTab->SetActive(true);
}

void OnBoardingBar::DeactivateTab() {
    onBoardingBarTab->SetActive(false);
}

void OnBoardingBar::UpdateProgress(float percent) {
    progressStripe->SetFillAmount(percent);
}

}  // namespace game
