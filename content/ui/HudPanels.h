#pragma once

namespace engine {
class Transform;
}

namespace game {
class GameUI;
}

namespace content {

class UiBuilder;

// The level bar, the onboarding bar, the round score and the best score, with their screen
// components on the canvas object of `gameUI`.
void BuildHud(const UiBuilder& ui, game::GameUI& gameUI);
// The lives as hearts, on the layer that shows only while a round is played.
void BuildLivesHearts(const UiBuilder& ui, engine::Transform& roundLayer);

}  // namespace content
