#pragma once

namespace game {
class GameUI;
}

namespace content {

class UiBuilder;

// The level bar, the onboarding bar, the round score and the best score, with their screen
// components on the canvas object of `gameUI`.
void BuildHud(const UiBuilder& ui, game::GameUI& gameUI);

}  // namespace content
