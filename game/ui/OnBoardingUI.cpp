/*
 * Switches the hint object on; nothing here switches it off.
 */
#include "game/ui/OnBoardingUI.h"

#include "engine/scene/GameObject.h"

namespace game {

void OnBoardingUI::ShowOnBoarding() {
    onBoarding->SetActive(true);
}

}  // namespace game
